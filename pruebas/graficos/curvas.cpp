// Círculos, elipses y arcos, finos y gruesos, píxel a píxel iguales a los de
// la cuenta punto a punto de pruebas/apoyo/curvas.h: dentro, recortados en
// cada borde, enormes, aplastados y con los extremos sobre los ejes o fuera.
#include <random>
#include <string>

#include "apoyo/curvas.h"
#include "lienzo.h"

namespace pruebas::graficos {
namespace {

using Curvas = Lienzo;

struct Caso {
    int cx, cy, desde, hasta, rx, ry, grosor;
    bool circulo;
};

std::string nombre(const Caso& c) {
    return (c.circulo ? "circle(" : "ellipse(") + std::to_string(c.cx) + "," + std::to_string(c.cy) + "," +
           (c.circulo ? "" : std::to_string(c.desde) + "," + std::to_string(c.hasta) + ",") + std::to_string(c.rx) +
           (c.circulo ? "" : "," + std::to_string(c.ry)) + ") grosor " + std::to_string(c.grosor);
}

// Dibuja el caso con la biblioteca y con la cuenta de referencia y dice si salen iguales.
::testing::AssertionResult iguales(const Caso& c) {
    cleardevice();
    setcolor(9);
    setlinestyle(0, 0, c.grosor);
    curvas::Pixeles espera{};
    if (c.circulo) {
        circle(c.cx, c.cy, c.rx);
        curvas::circulo(espera, 9, c.grosor, c.cx, c.cy, c.rx);
    } else {
        ellipse(c.cx, c.cy, c.desde, c.hasta, c.rx, c.ry);
        curvas::elipse(espera, 9, c.grosor, c.cx, c.cy, c.desde, c.hasta, c.rx, c.ry);
    }
    const auto& pix = plataforma::pantalla().pixeles;
    for (std::size_t i = 0; i < pix.size(); ++i)
        if (pix[i] != espera[i])
            return ::testing::AssertionFailure() << nombre(c) << ": el píxel " << i % 640 << "," << i / 640 << " es "
                                                 << int{pix[i]} << " y debía ser " << int{espera[i]};
    return ::testing::AssertionSuccess();
}

TEST_F(Curvas, IgualesALaCuentaPuntoAPunto) {
    constexpr int MAXIMO = 1 << 20;
    const int centros[][2] = {{320, 240}, {0, 0}, {639, 479}, {-5, 240}, {320, -3}, {700, 100}, {2, 477}};
    const int radios[] = {0, 1, 2, 3, 5, 13, 50, 200, 239, 241, 400, 1000, 30000, MAXIMO, MAXIMO + 1};
    for (const auto& [cx, cy] : centros)
        for (const int r : radios)
            for (const int grosor : {1, 3}) EXPECT_TRUE(iguales({cx, cy, 0, 360, r, r, grosor, true}));
    // Cada radio, hasta el primero que ya no cabe: los círculos gruesos que
    // caben van por su propio camino, y sus filas del octavo dependen del radio.
    for (int r = 0; r <= 240; ++r)
        for (const int grosor : {1, 3}) EXPECT_TRUE(iguales({320, 240, 0, 360, r, r, grosor, true}));

    // Extremos en los ejes y fuera de ellos, arcos vacíos (sobre un eje, sólo
    // su columna o su fila), que dan la vuelta por 0, de casi 360 y de más;
    // radios aplastados, finos y enormes.
    const int arcos[][2] = {{0, 360},  {10, 100}, {10, 280},  {0, 90},   {90, 180},  {270, 90}, {45, 45},
                            {0, 0},    {90, 90},  {270, 270}, {359, 1},  {-30, 400}, {100, 10}, {135, 315},
                            {1, 359},  {181, 179}, {89, 91},  {200, 350}};
    const int elipses[][2] = {{100, 60}, {60, 100}, {2, 2}, {3, 90}, {250, 150}, {1, 5}, {0, 5}, {5, 0}, {700, 10}, {30000, 31000}};
    for (const auto& [desde, hasta] : arcos)
        for (const auto& [rx, ry] : elipses)
            for (const auto& [cx, cy] : {std::pair{320, 240}, std::pair{30, 460}})
                for (const int grosor : {1, 3}) EXPECT_TRUE(iguales({cx, cy, desde, hasta, rx, ry, grosor, false}));

    // Y muchos al azar, de semilla fija: centros dentro y fuera, radios de
    // todas las escalas y cualquier par de ángulos.
    std::mt19937 azar(1987);
    auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    for (int k = 0; k < 1500; ++k) {
        const int escala = entre(0, 3) == 0 ? 2000 : entre(0, 1) ? 300 : 12;
        const Caso c{entre(-150, 790), entre(-150, 630), entre(-400, 400), entre(-400, 400),
                     entre(0, escala),  entre(0, escala), entre(0, 1) ? 3 : 1, entre(0, 4) == 0};
        ASSERT_TRUE(iguales(c.circulo ? Caso{c.cx, c.cy, 0, 360, c.rx, c.rx, c.grosor, true} : c));
    }
}

}  // namespace
}  // namespace pruebas::graficos
