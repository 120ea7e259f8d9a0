// getimage, putimage e imagesize: la copia de un rectángulo y su vuelta con
// cada operación, recortadas a la pantalla.
#include <vector>

#include "lienzo.h"

namespace pruebas::graficos {
namespace {

using ImagenTest = Lienzo;

// Un rectángulo de 3x2 (colores 1 a 6) copiado y puesto en otro sitio sobre
// un fondo de color 12, con cada operación.
TEST_F(ImagenTest, CadaOperacionSobreElFondo) {
    for (int i = 0; i < 6; ++i) putpixel(10 + i % 3, 10 + i / 3, i + 1);
    ASSERT_EQ(imagesize(10, 10, 12, 11), 4u + 6u);
    std::vector<unsigned char> imagen(imagesize(10, 10, 12, 11));
    getimage(12, 11, 10, 10, imagen.data());  // las esquinas en cualquier orden
    struct Caso {
        int op;
        const char* filas;
    };
    const Caso casos[] = {
        {COPY_PUT, "123\n456\n"},
        {XOR_PUT, "de#\n89a\n"},  // 12 ^ 1..6
        {OR_PUT, "de#\ncde\n"},
        {AND_PUT, "...\n444\n"},
        {NOT_PUT, "edc\nba9\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.op);
        setfillstyle(1, 12);
        bar(100, 100, 104, 103);
        putimage(101, 101, imagen.data(), c.op);
        EXPECT_EQ(rejilla(101, 101, 3, 2), c.filas);
        EXPECT_EQ(rejilla(100, 100, 5, 1), "ccccc\n") << "fuera de la imagen no cambia nada";
    }
}

// Lo que cae fuera de la pantalla se recorta al copiar y al poner; una
// imagen que no toca la pantalla no pinta nada.
TEST_F(ImagenTest, SeRecortaALaPantalla) {
    EXPECT_EQ(imagesize(-5, -5, 1, 0), 4u + 2u);
    EXPECT_EQ(imagesize(640, 0, 700, 10), 4u);
    EXPECT_EQ(imagesize(0, 0, 639, 479), 4u + 640u * 480u);
    putpixel(0, 0, 7);
    putpixel(1, 0, 9);
    std::vector<unsigned char> imagen(imagesize(-5, -5, 1, 0));
    getimage(-5, -5, 1, 0, imagen.data());
    putimage(638, 479, imagen.data(), COPY_PUT);
    EXPECT_EQ(rejilla(638, 479, 2, 1), "79\n");
    putimage(-1, 0, imagen.data(), COPY_PUT);
    EXPECT_EQ(rejilla(0, 0, 2, 1), "99\n");
    std::vector<unsigned char> nada(imagesize(700, 0, 710, 0));
    getimage(700, 0, 710, 0, nada.data());
    putimage(0, 0, nada.data(), COPY_PUT);
    EXPECT_EQ(rejilla(0, 0, 2, 1), "99\n");
}

}  // namespace
}  // namespace pruebas::graficos
