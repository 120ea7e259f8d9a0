// Uso interno: la geometría como generadores. Cada figura entrega sus píxeles
// a una función, así el dibujo, el modo exclusivo y las pruebas comparten el
// mismo algoritmo.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "plataforma/pantalla.h"

namespace plataforma::graficos::geometria {

// La línea de (x1,y1) a (x2,y2), ambos extremos incluidos, en forma canónica:
// n pasos a lo largo del eje mayor (x si horizontal) desde el extremo de menor
// coordenada mayor (amay, amen), así los píxeles no dependen del orden de los
// extremos. En el paso j el eje mayor vale amay + j y el menor
// amen + sentido * floor((2*j*dmen + n) / (2n)): los empates se redondean
// alejándose del extremo de partida. El orden de un píxel contado desde
// (x1,y1) es j, o n - j si la línea está girada.
struct Segmento {
    bool horizontal, girada;
    std::int64_t n, amay, amen, dmen, sentido;

    Segmento(int x1, int y1, int x2, int y2) {
        const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
        const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
        horizontal = ax >= ay;  // un punto se toma como horizontal
        n = horizontal ? ax : ay;
        girada = horizontal ? dx < 0 : dy < 0;
        amay = horizontal ? (girada ? x2 : x1) : (girada ? y2 : y1);
        amen = horizontal ? (girada ? y2 : y1) : (girada ? x2 : x1);
        dmen = horizontal ? ay : ax;
        sentido = (horizontal ? (girada ? -dy : dy) : (girada ? -dx : dx)) < 0 ? -1 : 1;
    }

    // Los pasos [ja, jb] cuyo eje mayor cae en la pantalla y cuyo eje menor
    // está entre lo y hi: como el menor avanza siempre en el mismo sentido,
    // son un solo intervalo, y la línea se recorta una vez antes de dibujarla.
    bool pasos(std::int64_t lo, std::int64_t hi, std::int64_t& ja, std::int64_t& jb) const {
        const std::int64_t limmay = horizontal ? ANCHO : ALTO;
        ja = std::max<std::int64_t>(0, -amay);
        jb = std::min<std::int64_t>(n, limmay - 1 - amay);
        // Cuántos pasos del menor hacen falta (a) y caben (b) desde amen.
        const std::int64_t a = sentido > 0 ? lo - amen : amen - hi;
        const std::int64_t b = sentido > 0 ? hi - amen : amen - lo;
        if (b < 0) return false;
        if (n == 0 || dmen == 0) return a <= 0 && ja <= jb;
        // floor((2j*dmen + n) / 2n) >= a  <=>  j >= ceil((2n*a - n) / (2*dmen)).
        const __int128 den = __int128{2} * dmen;
        if (a > 0) {
            const __int128 num = __int128{2} * n * a - n;
            ja = std::max<std::int64_t>(ja, static_cast<std::int64_t>((num + den - 1) / den));
        }
        // ... <= b  <=>  2j*dmen < 2n*b + n.
        const __int128 num = __int128{2} * n * b + n;
        const __int128 fin = (num + den - 1) / den - 1;
        if (fin < jb) jb = static_cast<std::int64_t>(fin);
        return ja <= jb;
    }

    // El eje menor en el paso j y el resto de su división, para seguir por incrementos.
    void en(std::int64_t j, std::int64_t& men, std::int64_t& resto) const {
        if (n == 0) {
            men = amen;
            resto = 0;
            return;
        }
        const std::int64_t den = 2 * n;
        const __int128 num = __int128{2} * j * dmen + n;  // j y dmen llegan a 2^32
        resto = static_cast<std::int64_t>(num % den);
        men = amen + sentido * static_cast<std::int64_t>(num / den);
    }
};

// Radio mayor que esto no se dibuja: la curva no cabría en 64+64 bits de cuenta
// ni terminaría en un tiempo razonable.
inline constexpr std::int64_t RADIO_MAXIMO = std::int64_t{1} << 20;

// El tramo de un cuadrante de la elipse de radios rx, ry > 0 que va desde
// (0,ry) avanzando en x mientras la pendiente es suave, por el punto medio:
// en cada paso se mira el punto medio entre las dos casillas candidatas y se
// entra si cae fuera o sobre la curva. Llama a f(x, y) con x, y >= 0.
template <class T, class F>
void tramo_elipse_t(T rx, T ry, F&& f) {
    // La prueba del punto medio es d = ry²·a² + rx²·b² - 4·rx²·ry² >= 0 con
    // a y b el doble de sus coordenadas; d y los límites del tramo se llevan
    // por incrementos exactos, sin productos en cada paso.
    const T rx2 = rx * rx, ry2 = ry * ry;
    T a = 2, b = 2 * ry - 1;  // a = 2(x+1), b = 2y-1
    T d = ry2 * a * a + rx2 * b * b - 4 * rx2 * ry2, tx = 0, ty = rx2 * ry;
    for (T x = 0, y = ry; y >= 0 && tx <= ty; ++x) {
        f(x, y);
        if (d >= 0) {
            --y;
            ty -= rx2;
            d += rx2 * (4 - 4 * b);
            b -= 2;
        }
        d += ry2 * (4 * a + 4);
        a += 2;
        tx += ry2;
    }
}

// Recorre un cuadrante de la elipse de radios rx, ry > 0 y llama a f(px, py)
// con px, py >= 0 (py hacia arriba). Dos tramos simétricos: el que sale de
// (0,ry) avanzando en x y el que sale de (rx,0) avanzando en y, que es el
// mismo con los ejes cambiados. Con rx == ry es el círculo del punto medio de
// ocho octantes.
// Entre los dos tramos llama a corte(): dentro de cada tramo la dirección del
// punto desde el centro gira siempre en el mismo sentido, y entre ellos no.
template <class T, class F, class C>
void cuadrante_elipse_t(T rx, T ry, F&& f, C&& corte) {
    tramo_elipse_t(rx, ry, f);
    corte();
    tramo_elipse_t(ry, rx, [&f](T y, T x) { f(x, y); });
}

template <class F, class C>
void cuadrante_elipse(std::int64_t rx, std::int64_t ry, F&& f, C&& corte) {
    auto g = [&](auto px, auto py) { f(static_cast<std::int64_t>(px), static_cast<std::int64_t>(py)); };
    // Con radios pequeños basta la cuenta de 64 bits: 4*rx²*ry² < 2^62.
    if (rx < 30000 && ry < 30000)
        cuadrante_elipse_t<std::int64_t>(rx, ry, g, corte);
    else
        cuadrante_elipse_t<__int128>(rx, ry, g, corte);
}

// El tramo que sale de (0, ry), con la misma cuenta que cuadrante_elipse. En
// un círculo el otro tramo es éste con los ejes cambiados.
template <class F>
void tramo_elipse(std::int64_t rx, std::int64_t ry, F&& f) {
    auto g = [&](auto px, auto py) { f(static_cast<std::int64_t>(px), static_cast<std::int64_t>(py)); };
    if (rx < 30000 && ry < 30000)
        tramo_elipse_t<std::int64_t>(rx, ry, g);
    else
        tramo_elipse_t<__int128>(rx, ry, g);
}

template <class F>
void cuadrante_elipse(std::int64_t rx, std::int64_t ry, F&& f) {
    cuadrante_elipse(rx, ry, f, [] {});
}

}  // namespace plataforma::graficos::geometria
