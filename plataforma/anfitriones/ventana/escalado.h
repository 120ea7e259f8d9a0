// Cómo se lleva la pantalla de 640x480 a la salida de la ventana. Entero: la
// mayor escala entera que cabe, píxel a píxel. Nítido: la mayor escala que
// cabe, entera o no; cada píxel de salida toma el color del píxel de la
// pantalla que lo cubre, y sólo los que caen sobre el borde entre dos mezclan
// los dos según lo que cubre cada uno (lo mismo que escalar primero por un
// entero con vecino más próximo y luego el resto con filtro lineal): los
// píxeles quedan iguales y definidos, con a lo más una fila o columna
// mezclada en sus bordes.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "plataforma/anfitrion.h"
#include "plataforma/pantalla.h"

namespace plataforma {

// Lugar de la pantalla en la salida, en píxeles de salida.
struct Disposicion {
    int salida_ancho = ANCHO, salida_alto = ALTO;
    int x = 0, y = 0, ancho = ANCHO, alto = ALTO;
    friend bool operator==(const Disposicion&, const Disposicion&) = default;
};

// La mayor escala entera (al menos 1) a la que la pantalla cabe en w x h.
int escala_entera(int w, int h);
// Automático es entero en ventana y nítido a pantalla completa o cuando la
// escala entera dejaría sin usar más de la cuarta parte del alto.
bool usa_nitido(Escalado modo, bool completa, int ancho_salida, int alto_salida);
// La pantalla centrada en una salida de w x h.
Disposicion dispone(int w, int h, bool nitido);

// La pantalla en una ventana de ancho x alto puntos cuya salida es la de
// `d`, en píxeles: en un escritorio escalado (SDL_WINDOW_ALLOW_HIGHDPI) la
// salida tiene más píxeles que puntos la ventana, y el ratón habla en puntos.
struct EnVentana {
    Disposicion d;
    int ancho = ANCHO, alto = ALTO;
    // El píxel de la pantalla que cubre el punto (wx, wy) de la ventana.
    std::pair<int, int> a_pantalla(int wx, int wy) const;
    // El punto de la ventana en el centro del píxel (x, y) de la pantalla.
    std::pair<int, int> a_ventana(int x, int y) const;
};

// Lleva filas de índices de color (640 por fila) a filas de 32 bits de la
// salida, con una tabla de 16 colores ya en el formato de la salida.
class Escalador {
public:
    // Dónde está cada fila de la pantalla que se presenta (640 índices).
    using Filas = std::array<const std::uint8_t*, ALTO>;
    void prepara(const Disposicion& d);
    const Disposicion& disposicion() const { return d_; }
    // Escribe las filas de salida que dependen de alguna fila marcada en
    // `cambiadas`; `destino` apunta al píxel (d.x, d.y) de la salida. Devuelve
    // los tramos de filas de salida escritos [desde, hasta).
    std::vector<std::pair<int, int>> escribe(const Filas& origen, const std::array<bool, ALTO>& cambiadas,
                                             const std::array<std::uint32_t, 16>& colores, std::uint8_t* destino,
                                             int paso) const;

private:
    // Para cada píxel de salida a lo largo de un eje: el de origen y el peso
    // (0 a 256) del siguiente, 0 si no mezcla.
    struct Muestra {
        std::uint16_t origen;
        std::uint16_t peso;
    };
    static std::vector<Muestra> muestras(int destino, int origen);
    // Los 16 colores de la salida, y partidos en cuatro planos de 16 bytes (un
    // byte de cada color) para consultarlos de dieciséis en dieciséis. Se
    // preparan una vez por escritura, no por fila.
    struct Tabla {
        explicit Tabla(const std::array<std::uint32_t, 16>& c);
        std::array<std::uint32_t, 16> colores;
        alignas(16) std::array<std::array<std::uint8_t, 16>, 4> planos;
    };
    void fila(const std::uint8_t* origen, const Tabla& tabla, std::uint32_t* salida) const;

    Disposicion d_;
    int entera_ = 1;  // escala entera exacta en los dos ejes, o 0
    std::vector<Muestra> columnas_, filas_;
    mutable std::vector<std::uint32_t> a_, b_;
};

}  // namespace plataforma
