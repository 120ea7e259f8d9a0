// Apoyo de las pruebas, las medidas y el fuzzing del relleno: laberintos
// (pasillos estrechos que suben, bajan y vuelven, con una sola región) y la
// región que debe salir, buscada píxel a píxel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "plataforma/pantalla.h"

namespace pruebas {

// De ancho × alto celdas, desde la (0,0): de cada celda se sigue a una vecina
// sin visitar, la que diga elige(n) entre las n que hay (a la derecha, a la
// izquierda, abajo, arriba, en ese orden), y abre(cx, cy, nx, ny) abre la
// pared entre las dos.
template <class Elige, class Abre>
void laberinto(int ancho, int alto, Elige&& elige, Abre&& abre) {
    std::vector<char> visto(static_cast<std::size_t>(ancho * alto), 0);
    std::vector<std::pair<int, int>> pila{{0, 0}};
    visto[0] = 1;
    while (!pila.empty()) {
        const auto [cx, cy] = pila.back();
        std::array<std::pair<int, int>, 4> libres{};
        unsigned n = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx >= 0 && nx < ancho && ny >= 0 && ny < alto && !visto[static_cast<std::size_t>(ny * ancho + nx)])
                libres[n++] = {nx, ny};
        }
        if (n == 0) {
            pila.pop_back();
            continue;
        }
        const auto [nx, ny] = libres[static_cast<std::size_t>(elige(n) % n)];
        visto[static_cast<std::size_t>(ny * ancho + nx)] = 1;
        abre(cx, cy, nx, ny);
        pila.push_back({nx, ny});
    }
}

// La región de 4 vecinos de (sx, sy) en la pantalla pix, hasta los píxeles
// del color borde: 1 en cada píxel de la región. Si la semilla es borde, vacía.
inline std::vector<char> region_de(const std::uint8_t* pix, int sx, int sy, int borde) {
    constexpr int ANCHO = plataforma::ANCHO, ALTO = plataforma::ALTO;
    std::vector<char> region(static_cast<std::size_t>(ANCHO * ALTO), 0);
    std::vector<std::pair<int, int>> pendientes;
    if (pix[static_cast<std::size_t>(sy * ANCHO + sx)] != borde) {
        region[static_cast<std::size_t>(sy * ANCHO + sx)] = 1;
        pendientes.push_back({sx, sy});
    }
    while (!pendientes.empty()) {
        const auto [x, y] = pendientes.back();
        pendientes.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || nx >= ANCHO || ny < 0 || ny >= ALTO) continue;
            const auto i = static_cast<std::size_t>(ny * ANCHO + nx);
            if (region[i] || pix[i] == borde) continue;
            region[i] = 1;
            pendientes.push_back({nx, ny});
        }
    }
    return region;
}

}  // namespace pruebas
