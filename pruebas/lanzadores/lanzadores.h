// Apoyo de las pruebas de pant y pantalla: el menú que comparten y lo que se
// mira en sus capturas.
#pragma once

#include <string>

#include "apoyo/sesion.h"

namespace pruebas::lanzadores {

// Clics en el centro de cada entrada del menú.
inline const std::string CLIC_AYUDA = "clic 300 215\n";
inline const std::string CLIC_NUEVO = "clic 300 245\n";
inline const std::string CLIC_SALIR = "clic 300 275\n";

// Banda iluminable de la entrada k: (251, 201 + 30k)-(399, 229 + 30k).
struct Banda {
    int x1, y1, x2, y2;
};
inline Banda banda(int k) { return {251, 201 + 30 * k, 399, 229 + 30 * k}; }

// Píxeles grises de la banda de la entrada k (el resto de la banda es la leyenda).
inline int grises(const Captura& c, int k) {
    const Banda b = banda(k);
    return c.cuenta(b.x1, b.y1, b.x2, b.y2, GRIS);
}

// Entrada iluminada en la captura: 0, 1, 2, o 3 si ninguna. Una banda encendida
// es gris salvo donde la cubre la leyenda.
inline int iluminada(const Captura& c) {
    int lit = 3, cuantas = 0;
    for (int k = 0; k < 3; ++k)
        if (grises(c, k) > 2000) {
            lit = k;
            ++cuantas;
        }
    return cuantas > 1 ? -1 : lit;
}

// El marco rojo del menú está dibujado.
inline bool hay_marco(const Captura& c) {
    return c.en(250, 245) == ROJO && c.en(400, 245) == ROJO && c.en(325, 200) == ROJO &&
           c.en(325, 290) == ROJO;
}

// Primera fila del rectángulo con algún píxel de ese color, o -1.
inline int primera_fila(const Captura& c, int color, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        if (c.cuenta(x1, y, x2, y, color) > 0) return y;
    return -1;
}

// Primera columna del rectángulo con algún píxel de ese color, o -1.
inline int primera_columna(const Captura& c, int color, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        if (c.cuenta(x, y1, x, y2, color) > 0) return x;
    return -1;
}

}  // namespace pruebas::lanzadores
