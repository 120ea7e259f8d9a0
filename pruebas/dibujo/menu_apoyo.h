// Apoyo de las pruebas del menú, la ayuda y las opciones de dibujo: bytes de
// "opciones.dat", zonas de la pantalla y lectura de capturas.
#pragma once

#include <string>

#include "apoyo/sesion.h"

namespace menu_apoyo {

using pruebas::OPCIONES_DE_FABRICA;
// Los bytes de fábrica con el pixelado apagado.
inline const std::string SIN_PIXELADO = [] {
    std::string b = pruebas::OPCIONES_DE_FABRICA;
    b[3] = 0;
    return b;
}();

// Puntos dentro de cada entrada del menú principal y de las celdas de opciones.
inline constexpr int MENU_X = 319;
inline constexpr int MENU_Y[4] = {180, 220, 260, 300};
inline const std::string CLIC_OPCIONES = "clic 370 270\n";  // fuera de las celdas de la pantalla de opciones
inline const std::string CLIC_SALIR_OPCIONES = "clic 579 459\n";
inline const std::string CLIC_GRABAR = "clic 455 459\n";
inline const std::string CLIC_REINICIAR = "clic 579 414\n";

// Entradas del menú principal (con borde) y su interior.
struct Caja {
    int x1, y1, x2, y2;
};
inline constexpr Caja ENTRADAS[4] = {
    {260, 160, 379, 200}, {260, 200, 379, 240}, {260, 240, 379, 280}, {260, 280, 379, 320}};

// El menú principal está en pantalla: los cuatro contornos rojos.
inline bool EsMenu(const pruebas::Captura& c) {
    for (const Caja& e : ENTRADAS)
        if (c.en(e.x1, e.y1 + 10) != 4 || c.en(e.x2, e.y1 + 10) != 4) return false;
    return true;
}

// Qué entrada se ve resaltada (interior gris), o -1; -2 si más de una.
inline int Resaltada(const pruebas::Captura& c) {
    int r = -1;
    for (int i = 0; i < 4; ++i) {
        const Caja& e = ENTRADAS[i];
        if (c.cuenta(e.x1 + 1, e.y1 + 1, e.x2 - 1, e.y2 - 1, 7) > 2000) r = r == -1 ? i : -2;
    }
    return r;
}

// Caja mínima de los píxeles de un color dentro de una zona; x1 > x2 si no hay.
inline Caja Envolvente(const pruebas::Captura& c, int color, Caja zona) {
    Caja r{zona.x2 + 1, zona.y2 + 1, zona.x1 - 1, zona.y1 - 1};
    for (int y = zona.y1; y <= zona.y2; ++y)
        for (int x = zona.x1; x <= zona.x2; ++x)
            if (c.en(x, y) == color) {
                if (x < r.x1) r.x1 = x;
                if (x > r.x2) r.x2 = x;
                if (y < r.y1) r.y1 = y;
                if (y > r.y2) r.y2 = y;
            }
    return r;
}

// Misma imagen en una zona.
inline bool Iguales(const pruebas::Captura& a, const pruebas::Captura& b, Caja zona) {
    for (int y = zona.y1; y <= zona.y2; ++y)
        for (int x = zona.x1; x <= zona.x2; ++x)
            if (a.en(x, y) != b.en(x, y)) return false;
    return true;
}

inline constexpr Caja PANTALLA{0, 0, 639, 479};

}  // namespace menu_apoyo
