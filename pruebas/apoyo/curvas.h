// Apoyo de las pruebas y el fuzzing de las curvas: círculos, elipses y arcos
// dibujados como se dibujaban antes de acelerarlos, punto a punto, para
// compararlos píxel a píxel con los de la biblioteca. Cada punto de la curva
// fina, y cada píxel del anillo grueso entre las filas de sus dos curvas, se
// prueba contra el arco con la misma cuenta de doble precisión.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "plataforma/graficos/geometria.h"
#include "plataforma/pantalla.h"

namespace pruebas::curvas {

using Pixeles = std::array<std::uint8_t, plataforma::ANCHO * plataforma::ALTO>;
namespace geometria = plataforma::graficos::geometria;
constexpr int ANCHO = plataforma::ANCHO, ALTO = plataforma::ALTO;

// Las direcciones desde el centro (0 a la derecha, 90 arriba) de 'desde'
// grados durante 'largo' grados, los extremos incluidos; largo >= 360 es la
// curva entera.
struct Arco {
    struct Rayo {
        double x = 1, y = 0;
    };
    int desde = 0, largo = 360;
    Rayo inicio, final, mitad;

    static Rayo rayo(int g) {
        switch (((g % 360) + 360) % 360) {
        case 0: return {1, 0};
        case 90: return {0, 1};
        case 180: return {-1, 0};
        case 270: return {0, -1};
        default: {
            const double r = g * (std::numbers::pi / 180.0);
            return {std::cos(r), std::sin(r)};
        }
        }
    }
    static Rayo rayo2(int m) {
        if (m % 2 == 0) return rayo(m / 2);
        const double r = m * (std::numbers::pi / 360.0);
        return {std::cos(r), std::sin(r)};
    }

    Arco() = default;
    Arco(int d, int l) : desde(d), largo(l) {
        if (largo >= 360) return;
        inicio = rayo(desde);
        final = rayo(desde + largo);
        mitad = rayo2(desde * 2 + largo);
    }

    bool contiene(std::int64_t px, std::int64_t py) const {
        if (largo >= 360) return true;
        const double x = static_cast<double>(px), y = static_cast<double>(py);
        const double margen = 1e-9 * (std::fabs(x) + std::fabs(y));
        const bool tras_inicio = inicio.x * y - inicio.y * x >= -margen;
        const bool antes_final = x * final.y - y * final.x >= -margen;
        if (largo > 180) return tras_inicio || antes_final;
        return tras_inicio && antes_final && x * mitad.x + y * mitad.y >= -margen;
    }
};

inline void pon(Pixeles& pix, std::int64_t x, std::int64_t y, std::uint8_t color) {
    if (x >= 0 && x < ANCHO && y >= 0 && y < ALTO) pix[static_cast<std::size_t>(y * ANCHO + x)] = color;
}

// La curva de un punto de grueso: cada punto del primer cuadrante, reflejado
// en los cuatro, si el arco lo contiene. Con un radio 0, el segmento del eje.
inline void fina(Pixeles& pix, std::uint8_t color, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& arco) {
    if (rx < 0 || ry < 0 || rx > geometria::RADIO_MAXIMO || ry > geometria::RADIO_MAXIMO) return;
    if (rx == 0 || ry == 0) {
        for (std::int64_t py = std::max(-ry, std::int64_t{cy} - (ALTO - 1)); py <= std::min(ry, std::int64_t{cy}); ++py)
            for (std::int64_t px = std::max(-rx, -std::int64_t{cx}); px <= std::min(rx, std::int64_t{ANCHO - 1} - cx); ++px)
                if (arco.contiene(px, py)) pon(pix, cx + px, cy - py, color);
        return;
    }
    if (cx + rx < 0 || cx - rx >= ANCHO || cy + ry < 0 || cy - ry >= ALTO) return;
    geometria::cuadrante_elipse(rx, ry, [&](std::int64_t qx, std::int64_t qy) {
        for (const auto& [px, py] : {std::pair{qx, qy}, std::pair{-qx, qy}, std::pair{-qx, -qy}, std::pair{qx, -qy}})
            if (arco.contiene(px, py)) pon(pix, cx + px, cy - py, color);
    });
}

// El anillo de grosor 3: en cada fila de la pantalla, lo que va de la curva
// de radios + 1 a la de radios - 1, las dos incluidas; donde la interior no
// llega, la fila entera de la exterior.
inline void anillo(Pixeles& pix, std::uint8_t color, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& arco) {
    if (rx + 1 > geometria::RADIO_MAXIMO || ry + 1 > geometria::RADIO_MAXIMO) return;
    if (cx + rx + 1 < 0 || cx - rx - 1 >= ANCHO || cy + ry + 1 < 0 || cy - ry - 1 >= ALTO) return;
    struct Columnas {
        std::array<std::int64_t, ALTO> desde, hasta;
        Columnas(int cy, std::int64_t rx, std::int64_t ry) {
            desde.fill(std::numeric_limits<std::int64_t>::max());
            hasta.fill(-1);
            auto apunta = [&](std::int64_t y, std::int64_t px) {
                if (y < 0 || y >= ALTO) return;
                const auto f = static_cast<std::size_t>(y);
                desde[f] = std::min(desde[f], px);
                hasta[f] = std::max(hasta[f], px);
            };
            geometria::cuadrante_elipse(rx, ry, [&](std::int64_t px, std::int64_t py) {
                apunta(cy - py, px);
                if (py != 0) apunta(cy + py, px);
            });
        }
    };
    const Columnas fuera(cy, rx + 1, ry + 1), dentro(cy, rx - 1, ry - 1);
    for (int y = 0; y < ALTO; ++y) {
        const auto f = static_cast<std::size_t>(y);
        const std::int64_t bo = fuera.hasta[f];
        if (bo < 0) continue;
        const std::int64_t ai = dentro.hasta[f] >= 0 ? dentro.desde[f] : 0;
        for (std::int64_t px = std::max(-bo, -std::int64_t{cx}); px <= std::min(bo, std::int64_t{ANCHO - 1} - cx); ++px)
            if ((px <= -ai || px >= ai) && arco.contiene(px, std::int64_t{cy} - y)) pon(pix, cx + px, y, color);
    }
}

inline void curva(Pixeles& pix, std::uint8_t color, int grosor, int cx, int cy, int rx, int ry, const Arco& arco) {
    if (grosor == 3 && rx >= 2 && ry >= 2) {
        anillo(pix, color, cx, cy, rx, ry, arco);
        return;
    }
    for (int d = (grosor == 3 ? -1 : 0); d <= (grosor == 3 ? 1 : 0); ++d)
        fina(pix, color, cx, cy, std::int64_t{rx} + d, std::int64_t{ry} + d, arco);
}

// Como circle y ellipse, sobre pix, con el color y el grosor dados.
inline void circulo(Pixeles& pix, std::uint8_t color, int grosor, int cx, int cy, int r) {
    curva(pix, color, grosor, cx, cy, r, r, Arco{});
}

inline void elipse(Pixeles& pix, std::uint8_t color, int grosor, int cx, int cy, int ini, int fin, int rx, int ry) {
    std::int64_t largo = std::int64_t{fin} - ini;
    if (largo < 0) largo = largo % 360 + 360;
    const Arco arco(static_cast<int>(((std::int64_t{ini} % 360) + 360) % 360),
                    static_cast<int>(std::min<std::int64_t>(largo, 360)));
    curva(pix, color, grosor, cx, cy, rx, ry, arco);
}

}  // namespace pruebas::curvas
