// floodfill contra una búsqueda píxel a píxel, sobre laberintos de celdas de
// cualquier tamaño que elige la entrada: pasillos estrechos, donde el relleno
// deja la cola y va por franjas de filas, filas sin borde arriba y abajo, que
// se rellenan enteras al tomarlas, filas enteras de borde que la región no
// pasa, y cualquier semilla, borde, trama y color (también el del borde).
#include <algorithm>
#include <utility>
#include <vector>

#include "apoyo.h"
#include "comun/graficos.h"
#include "plataforma/pantalla.h"
#include "pruebas/apoyo/relleno.h"

namespace {

constexpr int ANCHO = 640, ALTO = 480;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::Entrada e(datos, n);
    const int celda = 2 + e.byte() % 6;
    const int borde = e.byte() % 18 - 1;  // -1 y 16 no son de ningún píxel
    const auto fondo = static_cast<std::uint8_t>(e.byte() % 16);
    const int trama = e.byte() % 13, color = e.byte() % 16;
    const int arriba = e.byte() % 200, abajo = e.byte() % 200;
    const int corte1 = e.byte() * 2, corte2 = e.byte() * 2;  // filas enteras de borde, si caen dentro
    const int sx = (e.byte() << 8 | e.byte()) % ANCHO, sy = (e.byte() << 8 | e.byte()) % ALTO;
    const std::string_view elecciones = e.resto();

    // Un laberinto perfecto de celdas de ese tamaño, en profundidad, con las
    // elecciones de la entrada (que se repiten si no llegan).
    auto& pix = plataforma::pantalla().pixeles;
    const auto b = static_cast<std::uint8_t>(borde & 15);
    for (int y = 0; y < ALTO; ++y)
        for (int x = 0; x < ANCHO; ++x)
            pix[static_cast<std::size_t>(y * ANCHO + x)] = x % celda == 0 || y % celda == 0 ? b : fondo;
    const int cx_max = (ANCHO - 1) / celda, cy_max = (ALTO - 1) / celda;  // celdas enteras
    std::size_t k = 0;
    pruebas::laberinto(
        cx_max, cy_max,
        [&](unsigned) { return elecciones.empty() ? 0u : static_cast<std::uint8_t>(elecciones[k++ % elecciones.size()]); },
        [&](int cx, int cy, int nx, int ny) {  // la pared entre las dos celdas, abierta
            const int px = celda * std::max(cx, nx), py = celda * std::max(cy, ny);
            for (int j = 1; j < celda; ++j)
                pix[static_cast<std::size_t>(nx != cx ? (celda * cy + j) * ANCHO + px : py * ANCHO + celda * cx + j)] = fondo;
        });
    std::fill(pix.begin(), pix.begin() + arriba * ANCHO, fondo);
    std::fill(pix.end() - abajo * ANCHO, pix.end(), fondo);
    for (const int y : {corte1, corte2})
        if (y > 0 && y < ALTO) std::fill(pix.begin() + y * ANCHO, pix.begin() + (y + 1) * ANCHO, b);

    const auto region = pruebas::region_de(pix.data(), sx, sy, borde);
    // Lo que deja la trama en cada píxel, de una barra de toda la pantalla.
    const auto antes = pix;
    setfillstyle(trama, color);
    bar(0, 0, ANCHO - 1, ALTO - 1);
    const auto barra = pix;
    pix = antes;
    floodfill(sx, sy, borde);
    for (std::size_t i = 0; i < region.size(); ++i)
        fuzz::exige(pix[i] == (region[i] ? barra[i] : antes[i]), "floodfill distinto de la búsqueda píxel a píxel");
    return 0;
}
