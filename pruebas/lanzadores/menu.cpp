// El menú que comparten pant y pantalla: resaltado, zonas, salida y arranque sin ratón.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lanzadores.h"

namespace pruebas::lanzadores {
namespace {

// Every test runs the whole check once per program, in a fresh session, and SCOPED_TRACE tells
// which one failed.
const std::vector<std::string> PROGRAMAS{"pant", "pantalla"};

TEST(MenuLanzadores, SalirTerminaYSinRatonNoArranca) {
    for (const auto& programa : PROGRAMAS) {
        SCOPED_TRACE(programa);
        Sesion s;
        const Resultado fin = s.ejecuta(programa, CLIC_SALIR);
        EXPECT_EQ(fin.estado, 0) << fin.errores;
        EXPECT_EQ(fin.salida, "");

        // Here the refusal must reach standard output, with status 1; the script only waits
        // because no menu is expected.
        const Resultado sin = s.ejecuta(programa, "espera\n", {"--sin-raton"});
        EXPECT_EQ(sin.estado, 1) << sin.errores;
        EXPECT_NE(sin.salida.find("No hay ratón detectado"), std::string::npos) << sin.salida;
    }
}

// One run per program takes all the captures, which are examined after it ends. The bands span
// rows 201-229, 231-259 and 261-289 and columns 251-399, so y = 230 and y = 260 light nothing, nor
// do x = 250 and x = 400.
TEST(MenuLanzadores, ResaltadoSigueAlPuntero) {
    struct Paso {
        int x, y;
        int iluminada;  // 3: ninguna
    };
    // De "Ayuda" a "Salir" sin pasar por "Nuevo Dibujo", las filas límite, el
    // marco y fuera de él.
    const std::vector<Paso> pasos{
        {300, 215, 0}, {300, 275, 2}, {300, 260, 3}, {300, 245, 1}, {300, 230, 3},
        {398, 245, 1}, {400, 245, 3}, {251, 205, 0}, {250, 205, 3}, {100, 100, 3},
    };
    for (const auto& programa : PROGRAMAS) {
        SCOPED_TRACE(programa);
        Sesion s;
        // Taken before any pointer movement, to see the starting highlight.
        std::string guion = "captura inicio.png\n";
        for (std::size_t i = 0; i < pasos.size(); ++i)
            guion += "raton " + std::to_string(pasos[i].x) + " " + std::to_string(pasos[i].y) +
                     "\ncaptura p" + std::to_string(i) + ".png\n";
        guion += CLIC_SALIR;
        const Resultado r = s.ejecuta(programa, guion);
        EXPECT_EQ(r.estado, 0) << r.errores;

        const Captura inicio = s.captura("inicio.png");
        EXPECT_TRUE(hay_marco(inicio));
        // El puntero empieza en (320, 240), sobre "Nuevo Dibujo".
        EXPECT_EQ(iluminada(inicio), 1);
        for (std::size_t i = 0; i < pasos.size(); ++i) {
            SCOPED_TRACE("paso " + std::to_string(i));
            const Captura c = s.captura("p" + std::to_string(i) + ".png");
            // iluminada gives -1 when two bands are lit, so a highlight left behind by the jump
            // from entry 0 to entry 2 fails here. A band has 149 x 29 = 4321 pixels, and more than
            // 2000 grey ones count as lit.
            EXPECT_EQ(iluminada(c), pasos[i].iluminada);
            EXPECT_TRUE(hay_marco(c));
            // Leyendas en amarillo dentro de las tres bandas.
            for (int k = 0; k < 3; ++k) {
                // The count starts one row above the band: row 230 for entry 1.
                const Banda b = banda(k);
                EXPECT_GT(c.cuenta(b.x1, b.y1 - 1, b.x2, b.y2, AMARILLO), 0) << "entrada " << k;
            }
        }
    }
}

// All the clicks go in one run, so a single one that chose an entry would spoil what follows.
TEST(MenuLanzadores, ClicEnMarcoFilasLimiteOFueraNoElige) {
    // In order: the two rows between bands, the top and bottom of the frame, its left and right
    // sides, and two points outside.
    const std::string clics =
        "clic 300 230\nclic 300 260\nclic 300 200\nclic 300 290\n"
        "clic 250 215\nclic 400 275\nclic 100 100\nclic 600 470\n";
    for (const auto& programa : PROGRAMAS) {
        SCOPED_TRACE(programa);
        Sesion s;
        const Resultado r = s.ejecuta(programa, clics + "captura menu.png\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        // A click wrongly taken as "Salir" would end the program before this capture.
        ASSERT_TRUE(s.existe("menu.png")) << "el programa terminó antes de tiempo";
        const Captura c = s.captura("menu.png");
        EXPECT_TRUE(hay_marco(c));
        // The pointer rests on the last click, (600, 470), outside every band.
        EXPECT_EQ(iluminada(c), 3);
    }
}

}  // namespace
}  // namespace pruebas::lanzadores
