// Apoyo de las pruebas de fuentes: salida de un programa externo y tinta en pantalla.
#pragma once

#include <cstdio>
#include <string>

#include "plataforma/pantalla.h"

namespace pruebas_fuentes {

// Ejecuta una orden del intérprete y devuelve su salida estándar.
inline std::string salida_de(const std::string& orden) {
    std::string s;
    if (std::FILE* p = popen(orden.c_str(), "r")) {
        char b[4096];
        std::size_t n;
        while ((n = std::fread(b, 1, sizeof b, p)) > 0) s.append(b, n);
        pclose(p);
    }
    return s;
}

// Caja de los píxeles de un color en la pantalla (vacia si no hay ninguno).
struct Tinta {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1, n = 0;
    bool vacia() const { return n == 0; }
};

inline Tinta tinta(int color) {
    Tinta t;
    const auto& p = plataforma::pantalla();
    for (int y = 0; y < plataforma::ALTO; ++y)
        for (int x = 0; x < plataforma::ANCHO; ++x)
            if (p.en(x, y) == color) {
                t.x1 = std::min(t.x1, x);
                t.y1 = std::min(t.y1, y);
                t.x2 = std::max(t.x2, x);
                t.y2 = std::max(t.y2, y);
                ++t.n;
            }
    return t;
}

}  // namespace pruebas_fuentes
