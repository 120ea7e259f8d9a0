#include "plataforma/dispositivos/altavoz.h"

#include "plataforma/anfitrion.h"
#include "plataforma/dispositivos/motivo.h"

namespace plataforma::dispositivos {

Altavoz& altavoz() {
    static Altavoz unico;
    return unico;
}

// La línea de un tono se escribe cuando el tono acaba: al callar, al empezar
// otro de distinta frecuencia o al terminar el programa.
void Altavoz::anota() {
    if (hz_ <= 0) return;
    const std::uint64_t ms = anfitrion().reloj_ms() - desde_;
    if (registro_) {
        std::fprintf(registro_, "tono %d %llu\n", hz_, static_cast<unsigned long long>(ms));
        std::fflush(registro_);
    }
    hz_ = 0;
}

void Altavoz::suena(int hz) {
    if (hz <= 0) {
        calla();
        return;
    }
    if (hz == hz_) return;
    anota();
    hz_ = hz;
    desde_ = anfitrion().reloj_ms();
    anfitrion().tono(hz);
}

void Altavoz::calla() {
    if (hz_ <= 0) return;
    anota();
    anfitrion().tono(0);
}

void Altavoz::espera(unsigned ms) { anfitrion().espera(ms); }

bool Altavoz::abre_registro(const std::filesystem::path& ruta, std::string& error) {
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    if (!f) {
        error = motivo_errno(errno);
        return false;
    }
    if (registro_) std::fclose(registro_);
    registro_ = f;
    return true;
}

void Altavoz::termina() {
    calla();
    if (registro_) std::fclose(registro_);
    registro_ = nullptr;
}

}  // namespace plataforma::dispositivos
