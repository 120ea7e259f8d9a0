// Altavoz por el sonido de SDL: un tono cuadrado de fase continua, con rampas
// cortas para que un clic de 5 ms no chasquee. Sin dispositivo, silencio.
// Callado un rato, el dispositivo se cierra (y se abre con el tono
// siguiente): abierto, SDL despierta al proceso a cada bloque de muestras,
// cien veces por segundo, también en pausa.
#pragma once

#include <cstdint>
#include <deque>

namespace plataforma {

class SonidoSdl {
public:
    SonidoSdl() = default;
    ~SonidoSdl() { cierra(); }
    SonidoSdl(const SonidoSdl&) = delete;
    SonidoSdl& operator=(const SonidoSdl&) = delete;

    // Empieza un tono (hz > 0) o calla (0). Abre el dispositivo si no lo está.
    void tono(int hz);
    // Cierra el dispositivo si lleva REPOSO callado; quien espera lo llama.
    void reposa();
    // Los milisegundos hasta que toca reposa(), o -1 si no hay nada que cerrar.
    int ms_hasta_reposo() const;
    void cierra();

    static constexpr std::int64_t REPOSO_NS = 1'000'000'000;

    // Uso interno de la llamada de SDL.
    void rellena(std::int16_t* muestras, int cuantas);

private:
    // Cada tono dura lo que duró de verdad entre sound y nosound, aunque la
    // llamada de SDL lo recoja tarde: así un clic corto siempre suena entero.
    struct Tramo {
        int hz;
        std::int64_t muestras;  // -1 mientras suena
    };
    bool abre();
    // Con ese controlador de SDL (nullptr: el que diga SDL_AUDIODRIVER).
    bool abre_con(const char* controlador);
    bool abre_dispositivo();

    bool intentado_ = false;
    bool hay_controlador_ = false;  // el sonido de SDL está iniciado con uno que sirve
    std::uint32_t dispositivo_ = 0;
    bool sonando_ = false;          // el último tono no se ha callado
    std::int64_t callado_ns_ = 0;   // cuándo se calló
    int frecuencia_ = 48000;
    std::int64_t inicio_ns_ = 0;  // cuándo empezó el último tramo
    // Lo que sigue lo toca la llamada de SDL, con el dispositivo bloqueado.
    std::deque<Tramo> cola_;
    std::int64_t tocadas_ = 0;
    int hz_actual_ = 440;
    double fase_ = 0, amplitud_ = 0;
};

}  // namespace plataforma
