// floodfill: regiones de 4 vecinos, tramas, y que termina en todos los casos.
#include "lienzo.h"
#include "pruebas/apoyo/relleno.h"

namespace pruebas::graficos {
namespace {

using Relleno = Lienzo;

// Lo que dejaría una barra con la trama en vigor sobre el rectángulo dado, y
// el resto de la pantalla como está: la respuesta esperada de un relleno.
std::vector<std::uint8_t> con_barra(int x1, int y1, int x2, int y2) {
    const auto antes = copia_pantalla();
    bar(x1, y1, x2, y2);
    const auto despues = copia_pantalla();
    std::copy(antes.begin(), antes.end(), plataforma::pantalla().pixeles.begin());
    return despues;
}

TEST_F(Relleno, RellenaElInteriorConCadaCasoDeTramaYColor) {
    struct Caso {
        const char* nombre;
        int colorregion;  // color del interior antes de rellenar
        int trama, color;
        int borde;
    };
    const Caso casos[] = {
        {"sólido", 0, 1, 4, 14},
        {"con trama", 0, 3, 4, 14},
        {"trama con bits a 0 sobre negro", 0, 10, 0, 14},
        {"mismo color que la región", 4, 1, 4, 14},
        {"trama del color de la región", 4, 11, 4, 14},
        {"el color del borde", 0, 1, 14, 14},
        {"trama vacía", 6, 0, 9, 14},
    };
    for (const Caso& c : casos) {
        cleardevice();
        setfillstyle(1, c.colorregion);
        bar(11, 11, 29, 29);
        setcolor(c.borde);
        rectangle(10, 10, 30, 30);
        putpixel(200, 200, 5);  // fuera, no se toca
        setfillstyle(c.trama, c.color);
        const auto esperado = con_barra(11, 11, 29, 29);
        floodfill(20, 20, c.borde);
        EXPECT_EQ(copia_pantalla(), esperado) << c.nombre;
    }
}

TEST_F(Relleno, LaPantallaEnteraVaciaYConTrama) {
    for (const int trama : {1, 9}) {
        cleardevice();
        setfillstyle(trama, 2);
        const auto esperado = con_barra(0, 0, 639, 479);
        floodfill(320, 240, 15);
        EXPECT_EQ(copia_pantalla(), esperado) << "trama " << trama;
    }
    // Rellenar de negro lo que ya es negro termina y no cambia nada.
    cleardevice();
    setfillstyle(1, 0);
    floodfill(0, 0, 15);
    EXPECT_EQ(cuenta(0), 640 * 480);

    // Un borde que ningún píxel puede tener no para en nada, tampoco en el negro.
    setcolor(15);
    rectangle(10, 10, 50, 50);
    setfillstyle(1, 4);
    floodfill(20, 20, 16);
    EXPECT_EQ(cuenta(4), 640 * 480);
}

TEST_F(Relleno, SeEscapaPorUnHuecoDeUnPixelPeroNoEnDiagonal) {
    setcolor(14);
    rectangle(10, 10, 30, 30);
    putpixel(30, 20, 0);  // hueco en el lado derecho
    setfillstyle(1, 4);
    floodfill(20, 20, 14);
    EXPECT_EQ(cuenta(14), 80 - 1);
    EXPECT_EQ(cuenta(4), 640 * 480 - 79);

    // Una diagonal de píxeles cierra: los vecinos son sólo los de los lados.
    cleardevice();
    setcolor(14);
    line(0, 0, 479, 479);
    floodfill(10, 0, 14);
    EXPECT_EQ(getpixel(639, 0), 4);
    EXPECT_EQ(getpixel(0, 479), 0);
    EXPECT_EQ(getpixel(0, 1), 0);
    EXPECT_EQ(getpixel(1, 0), 4);
}

// Sobre pantallas de ruido, de espirales y de laberinto, el relleno deja
// exactamente la región de 4 vecinos de la semilla que encuentra una búsqueda
// píxel a píxel, con la trama en vigor, y el resto como estaba.
TEST_F(Relleno, IgualQueUnaBusquedaPixelAPixel) {
    struct Caso {
        const char* nombre;
        unsigned semilla;
        int densidad;  // bordes por cada 100 píxeles de ruido
        int trama, color;
    };
    const Caso casos[] = {{"ruido ralo", 1, 20, 1, 12},      {"ruido denso", 2, 45, 9, 12},
                          {"ruido al límite", 3, 55, 1, 12}, {"espiral", 4, 0, 1, 12},
                          {"rejilla", 5, 0, 4, 12},          {"rellenar del color del borde", 6, 30, 9, 14},
                          {"espiral del color del borde", 4, 0, 1, 14},
                          // Filas sin ningún borde entre filas con pocos: tramos de fila
                          // entera y tramos largos que cruzan palabras de 64 píxeles.
                          {"filas sin borde", 7, 0, 1, 12},  {"filas sin borde, del color del borde", 7, 0, 9, 14},
                          // Pasillos de 3 píxeles que bajan, suben y cruzan palabras.
                          {"laberinto", 8, 0, 1, 12},        {"laberinto del color del borde", 8, 0, 9, 14},
                          // Filas sin borde, que se rellenan enteras al tomarlas, sobre un
                          // laberinto, entre dos filas de borde que la región no pasa.
                          {"filas sin borde sobre un laberinto", 9, 0, 1, 12},
                          {"filas sin borde sobre un laberinto, del color del borde", 9, 0, 9, 14}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cleardevice();
        unsigned azar = c.semilla;
        auto siguiente = [&azar] { return azar = azar * 1103515245u + 12345u, (azar >> 16) & 0x7FFF; };
        auto& pix = plataforma::pantalla().pixeles;
        if (c.densidad > 0) {
            for (auto& p : pix) p = siguiente() % 100 < static_cast<unsigned>(c.densidad) ? 14 : siguiente() % 4;
        } else if (c.semilla == 7) {
            for (int y = 0; y < 480; y += 3)
                for (int k = 0; k < 3; ++k) pix[static_cast<std::size_t>(y * 640) + siguiente() % 640] = 14;
        } else if (c.semilla >= 8) {  // laberinto perfecto de celdas de 4 píxeles
            setcolor(14);
            for (int x = 0; x < 640; x += 4) line(x, 0, x, 479);
            for (int y = 0; y < 480; y += 4) line(0, y, 639, y);
            pruebas::laberinto(
                160, 120, [&](unsigned) { return siguiente(); },
                [&pix](int cx, int cy, int nx, int ny) {  // la pared entre las dos celdas, abierta
                    const int px = 4 * std::max(cx, nx), py = 4 * std::max(cy, ny);
                    for (int k = 1; k <= 3; ++k)
                        pix[static_cast<std::size_t>(nx != cx ? (4 * cy + k) * 640 + px : py * 640 + 4 * cx + k)] = 0;
                });
            if (c.semilla == 9) {
                std::fill(pix.begin(), pix.begin() + 244 * 640, 0);
                for (const int y : {150, 350}) std::fill(pix.begin() + y * 640, pix.begin() + (y + 1) * 640, 14);
            }
        } else if (c.semilla == 4) {
            setcolor(14);
            for (int k = 0; k < 110; k += 4) {  // espiral cuadrada de pasillos de 3
                line(100 + k, 20 + k, 540 - k, 20 + k);
                line(540 - k, 20 + k, 540 - k, 460 - k);
                line(540 - k, 460 - k, 102 + k, 460 - k);
                line(102 + k, 460 - k, 102 + k, 24 + k);
            }
        } else {
            setcolor(14);
            for (int x = 0; x < 640; x += 5) line(x, 0, x, 479);
            for (int y = 0; y < 480; y += 5) line(0, y, 639, y);
            for (int k = 0; k < 4000; ++k) putpixel(static_cast<int>(siguiente() % 640), static_cast<int>(siguiente() % 480), 0);
        }
        int sx = 320, sy = 240;
        while (pix[static_cast<std::size_t>(sy * 640 + sx)] == 14) ++sx;
        const auto region = pruebas::region_de(pix.data(), sx, sy, 14);
        const auto antes = copia_pantalla();
        setfillstyle(c.trama, c.color);
        const auto barra = con_barra(0, 0, 639, 479);
        floodfill(sx, sy, 14);
        int malos = 0;
        for (std::size_t i = 0; i < region.size(); ++i) malos += pix[i] != (region[i] ? barra[i] : antes[i]);
        EXPECT_EQ(malos, 0);
    }
}

TEST_F(Relleno, NadaFueraDeLaPantallaNiSobreElBorde) {
    setcolor(14);
    rectangle(10, 10, 30, 30);
    const auto antes = copia_pantalla();
    setfillstyle(1, 4);
    for (const auto& p : {std::pair{-1, 5}, std::pair{640, 5}, std::pair{5, -1}, std::pair{5, 480}, std::pair{10, 20}}) {
        floodfill(p.first, p.second, 14);
        EXPECT_EQ(copia_pantalla(), antes) << p.first << "," << p.second;
    }
}

TEST_F(Relleno, EsquinasDelMarcoDeLaAyuda) {
    // La esquina del visor de ayuda: cuadrado amarillo, anillos amarillos y
    // rojos alternos, y las cuatro esquinas de fuera rellenas de azul.
    const int izq = 100, arr = 50;
    setcolor(14);
    rectangle(izq, arr, izq + 40, arr + 40);
    for (int k = 20; k > 1; k -= 2) circle(izq + 20, arr + 20, k);
    setcolor(4);
    for (int k = 19; k > 0; k -= 2) circle(izq + 20, arr + 20, k);
    const auto anillos = copia_pantalla();
    setfillstyle(1, 1);
    for (const auto& p : {std::pair{1, 1}, std::pair{38, 1}, std::pair{1, 38}, std::pair{38, 38}})
        floodfill(izq + p.first, arr + p.second, 14);
    for (const auto& p : {std::pair{1, 1}, std::pair{39, 1}, std::pair{1, 39}, std::pair{39, 39}})
        EXPECT_EQ(getpixel(izq + p.first, arr + p.second), 1) << p.first << "," << p.second;
    EXPECT_EQ(getpixel(izq + 20, arr + 40), 14);
    // Los anillos quedan como estaban y nada azul pasa dentro del círculo exterior.
    for (int y = arr; y <= arr + 40; ++y)
        for (int x = izq; x <= izq + 40; ++x) {
            const auto i = static_cast<std::size_t>(y * 640 + x);
            if (anillos[i] != 0) {
                EXPECT_EQ(getpixel(x, y), anillos[i]) << x << "," << y;
            }
            const int dx = x - izq - 20, dy = y - arr - 20;
            if (dx * dx + dy * dy < 19 * 19) {
                EXPECT_NE(getpixel(x, y), 1) << x << "," << y;
            }
        }
    EXPECT_EQ(cuenta(1, 0, 0, 639, arr - 1) + cuenta(1, 0, arr + 41, 639, 479), 0);
}

}  // namespace
}  // namespace pruebas::graficos
