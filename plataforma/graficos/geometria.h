// Uso interno: la geometría como generadores. Cada figura entrega sus píxeles
// a una función, así el dibujo, el modo exclusivo y las pruebas comparten el
// mismo algoritmo.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "plataforma/pantalla.h"

namespace plataforma::graficos::geometria {

// Recorre la línea de (x1,y1) a (x2,y2), ambos extremos incluidos, y llama a
// f(x, y, k, horizontal) con k el orden del píxel contado desde (x1,y1)
// (módulo 2^32) y
// horizontal cierto si el eje mayor es x. Los píxeles no dependen del orden de
// los extremos: se calculan siempre desde el de menor coordenada mayor, y los
// empates del eje menor se redondean alejándose de él. Sólo se recorren los
// pasos cuyo eje mayor cae en la pantalla, así una línea enorme cuesta lo que
// su parte visible; el eje menor se deja con un píxel de margen para el grosor.
template <class F>
void linea(int x1, int y1, int x2, int y2, F&& f) {
    const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
    const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    const bool horizontal = ax >= ay;
    const std::int64_t n = horizontal ? ax : ay;  // pasos; la línea tiene n + 1 píxeles
    // Extremo de partida canónico (a) y sentido del eje menor.
    const bool girada = horizontal ? dx < 0 : dy < 0;
    const std::int64_t amay = horizontal ? (girada ? x2 : x1) : (girada ? y2 : y1);
    const std::int64_t amen = horizontal ? (girada ? y2 : y1) : (girada ? x2 : x1);
    const std::int64_t dmen = horizontal ? ay : ax;
    const std::int64_t sentido = (horizontal ? (girada ? -dy : dy) : (girada ? -dx : dx)) < 0 ? -1 : 1;
    const std::int64_t limmay = horizontal ? ANCHO : ALTO, limmen = horizontal ? ALTO : ANCHO;

    const std::int64_t j0 = std::max<std::int64_t>(0, -amay);
    const std::int64_t j1 = std::min<std::int64_t>(n, limmay - 1 - amay);
    if (j0 > j1) return;
    if (n == 0) {  // un punto: se toma como horizontal
        if (amen >= -1 && amen <= limmen) f(static_cast<int>(amay), static_cast<int>(amen), 0u, true);
        return;
    }
    // Eje menor del paso j: amen + sentido * floor((2*j*dmen + n) / (2n)), en
    // incrementos: q cociente y r resto de (2*j*dmen + n) entre 2n. j0 y dmen
    // llegan a 2^32, así que el primero se calcula en 128 bits.
    const std::int64_t den = 2 * n;
    const __int128 num = __int128{2} * j0 * dmen + n;
    std::int64_t r = static_cast<std::int64_t>(num % den);
    std::int64_t men = amen + sentido * static_cast<std::int64_t>(num / den);
    const std::int64_t inc = 2 * dmen;
    int mayor = static_cast<int>(amay + j0);
    // El orden sólo se usa módulo 16: sin signo, da la vuelta sin problema.
    unsigned k = static_cast<unsigned>(girada ? n - j0 : j0);
    const unsigned dk = girada ? ~0u : 1u;
    for (std::int64_t j = j0; j <= j1; ++j, ++mayor, k += dk) {
        if (men >= -1 && men <= limmen) {
            const int menor = static_cast<int>(men);
            if (horizontal)
                f(mayor, menor, k, true);
            else
                f(menor, mayor, k, false);
        }
        r += inc;  // inc <= den: como mucho un acarreo
        if (r >= den) {
            r -= den;
            men += sentido;
        }
    }
}

// Radio mayor que esto no se dibuja: la curva no cabría en 64+64 bits de cuenta
// ni terminaría en un tiempo razonable.
inline constexpr std::int64_t RADIO_MAXIMO = std::int64_t{1} << 20;

// Recorre un cuadrante de la elipse de radios rx, ry > 0 por el punto medio y
// llama a f(px, py) con px, py >= 0 (py hacia arriba). Dos tramos simétricos:
// desde (0,ry) avanzando en x mientras la pendiente es suave y desde (rx,0)
// avanzando en y; en cada paso se mira el punto medio entre las dos casillas
// candidatas y se entra si cae fuera o sobre la curva. Con rx == ry es el
// círculo del punto medio de ocho octantes.
template <class T, class F>
void cuadrante_elipse_t(T rx, T ry, F&& f) {
    const T rx2 = rx * rx, ry2 = ry * ry, lim = 4 * rx2 * ry2;
    for (T x = 0, y = ry; y >= 0 && ry2 * x <= rx2 * y; ++x) {
        f(x, y);
        const T a = 2 * (x + 1), b = 2 * y - 1;
        if (ry2 * a * a + rx2 * b * b >= lim) --y;
    }
    for (T x = rx, y = 0; x >= 0 && rx2 * y <= ry2 * x; ++y) {
        f(x, y);
        const T a = 2 * x - 1, b = 2 * (y + 1);
        if (ry2 * a * a + rx2 * b * b >= lim) --x;
    }
}

template <class F>
void cuadrante_elipse(std::int64_t rx, std::int64_t ry, F&& f) {
    auto g = [&](auto px, auto py) { f(static_cast<std::int64_t>(px), static_cast<std::int64_t>(py)); };
    // Con radios pequeños basta la cuenta de 64 bits: 4*rx²*ry² < 2^62.
    if (rx < 30000 && ry < 30000)
        cuadrante_elipse_t<std::int64_t>(rx, ry, g);
    else
        cuadrante_elipse_t<__int128>(rx, ry, g);
}

}  // namespace plataforma::graficos::geometria
