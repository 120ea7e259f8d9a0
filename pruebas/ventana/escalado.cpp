// Puntos de la ventana y píxeles de la pantalla, también cuando la salida
// tiene más píxeles que puntos la ventana (un escritorio escalado).
#include "plataforma/anfitriones/ventana/escalado.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using plataforma::EnVentana;
using Punto = std::pair<int, int>;

TEST(EnVentana, DePuntosAPixelesDeLaPantallaYVuelta) {
    struct Caso {
        const char* nombre;
        int puntos_ancho, puntos_alto, pixeles_ancho, pixeles_alto;
        std::vector<std::pair<Punto, Punto>> de_ventana_a_pantalla;
    };
    const std::vector<Caso> casos{
        {"sin escalar, 640x480",
         640,
         480,
         640,
         480,
         {{{0, 0}, {0, 0}}, {{639, 479}, {639, 479}}, {{200, 100}, {200, 100}}}},
        // Con el doble de píxeles la escala entera es 3 (1920x1440 desde
        // (40, 280)), no 1 como saldría contando puntos: la pantalla ocupa los
        // puntos de (20, 140) a (979, 859).
        {"doble densidad, 1000x1000",
         1000,
         1000,
         2000,
         2000,
         {{{20, 140}, {0, 0}},
          {{979, 859}, {639, 479}},
          {{100, 200}, {53, 40}},
          {{500, 500}, {320, 240}},
          {{0, 0}, {0, 0}},
          {{999, 999}, {639, 479}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const EnVentana v{plataforma::dispone(c.pixeles_ancho, c.pixeles_alto, false), c.puntos_ancho, c.puntos_alto};
        for (const auto& [punto, pixel] : c.de_ventana_a_pantalla)
            EXPECT_EQ(v.a_pantalla(punto.first, punto.second), pixel);
        // El salto del puntero a un píxel cae en un punto que vuelve a ese píxel.
        for (int x = 0; x < 640; x += 7)
            for (int y = 0; y < 480; y += 5) {
                const auto [wx, wy] = v.a_ventana(x, y);
                ASSERT_EQ(v.a_pantalla(wx, wy), Punto(x, y)) << x << "," << y;
            }
    }
}

}  // namespace
