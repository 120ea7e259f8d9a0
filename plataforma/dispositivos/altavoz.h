// Altavoz del PC emulado: un tono cuadrado hasta que se calla. Puede llevar un
// registro con una línea "tono HZ MS" por tono, en milisegundos del anfitrión.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace plataforma::dispositivos {

class Altavoz {
public:
    // sound(hz); 0 o menos es silencio.
    void suena(int hz);
    // nosound().
    void calla();
    // delay(ms).
    void espera(unsigned ms);

    // El registro empieza vacío; false y el motivo si no se puede crear.
    bool abre_registro(const std::filesystem::path& ruta, std::string& error);
    // Cierra el tono que suene (con su línea) y el registro.
    void termina();

    int frecuencia() const { return hz_; }  // 0 en silencio

private:
    void anota();
    int hz_ = 0;
    std::uint64_t desde_ = 0;
    std::FILE* registro_ = nullptr;
    std::string nombre_;   // del registro, para el aviso
    bool avisado_ = false; // un fallo de escritura se avisa una sola vez
};

Altavoz& altavoz();

}  // namespace plataforma::dispositivos
