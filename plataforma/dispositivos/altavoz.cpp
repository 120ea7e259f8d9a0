#include "plataforma/dispositivos/altavoz.h"

#include "plataforma/anfitrion.h"
#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/motivo.h"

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
        errno = 0;
        const bool bien = std::fprintf(registro_, "tono %d %llu\n", hz_, static_cast<unsigned long long>(ms)) > 0 &&
                          std::fflush(registro_) == 0;
        // Como con --grabar: un aviso la primera vez y el programa sigue.
        if (!bien && !avisado_) {
            std::fprintf(stderr, "ERROR: no se pudo escribir en el registro de sonido %s: %s\n",
                         nombre_.c_str(), motivo_errno(errno != 0 ? errno : EIO).c_str());
            avisado_ = true;
        }
        std::clearerr(registro_);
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

void Altavoz::espera(unsigned ms) { espera_anfitrion(ms); }

bool Altavoz::abre_registro(const std::filesystem::path& ruta, std::string& error) {
    std::FILE* f = sistema::abre_para_escribir(ruta.c_str(), false);
    if (!f) {
        error = sistema::motivo_salida(errno, cita(ruta.string()));
        return false;
    }
    if (registro_) std::fclose(registro_);
    registro_ = f;
    nombre_ = legible(ruta.string());
    avisado_ = false;
    return true;
}

void Altavoz::termina() {
    calla();
    if (registro_) std::fclose(registro_);
    registro_ = nullptr;
}

}  // namespace plataforma::dispositivos
