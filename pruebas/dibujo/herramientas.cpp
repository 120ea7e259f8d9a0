// Herramientas: la goma, el repintado de la paleta, la marca del centro, la
// herramienta de píxeles y las lecturas y el arco de la elipse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

int no_negros(const Captura& c, int x1, int y1, int x2, int y2) {
    return (x2 - x1 + 1) * (y2 - y1 + 1) - c.cuenta(x1, y1, x2, y2, NEGRO);
}

// La goma del rectángulo de (100,100) a (200,150) mientras se busca la segunda
// esquina: continua y fina en el color de dibujo, invisible en el color 0; al
// terminar no queda nada de ella (lo mira PaletaAcciones).
TEST(HerramientasGoma, EsContinuaFinaEInvisibleEnNegro) {
    struct Caso {
        const char* nombre;
        std::string previo;
        int visibles, color;
    };
    const int contorno = 2 * 101 + 2 * 49;
    const Caso casos[] = {
        {"blanca", "", contorno - 1, BLANCO},
        {"roja_con_linea_punteada_gruesa", clic(4) + veces(5, clic(ESTILO_LINEA)), contorno - 1, ROJO},
        {"negra", clic(0), 0, NEGRO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const int herramienta : {RECTANGULO, BARRA, BARRA3D}) {
            Dibujo d;
            const Resultado r = d.corre(c.previo + clic(herramienta) + clic(100, 100) + "raton 300 300\n" +
                                        "raton 200 150\ncaptura goma.png\n" + clic(200, 150));
            ASSERT_EQ(r.estado, 0);
            const Captura g = d.captura("goma.png");
            EXPECT_EQ(no_negros(g, 0, 0, 639, 439), c.visibles) << "herramienta " << herramienta;
            // La esquina fija falta: la primera vuelta borra el rectángulo
            // degenerado de esa esquina consigo misma, que nunca se dibujó.
            EXPECT_EQ(g.en(100, 100), NEGRO);
            EXPECT_EQ(g.cuenta(101, 100, 200, 100, c.color), 100);
            EXPECT_EQ(g.cuenta(200, 100, 200, 150, c.color), 51);
        }
    }
}

// La paleta se repinta cuando la figura llega a la fila 440: el marco rojo
// vuelve sobre la figura y la marca verde de la celda 19 suena.
TEST(HerramientasPaleta, SeRepintaSoloDesdeLaFila440) {
    struct Caso {
        const char* nombre;
        std::string figura;
        int clics;
        Pixel mira;
        bool repintada;
    };
    const Caso casos[] = {
        {"barra_hasta_439", clic(BARRA) + clic(10, 400) + clic(100, 439), 3, {20, 439, AZUL}, false},
        {"barra_hasta_440", clic(BARRA) + clic(10, 400) + clic(100, 440), 3, {20, 440, ROJO}, true},
        {"barra_empezada_en_440", clic(BARRA) + clic(100, 440) + clic(10, 400), 3, {20, 440, ROJO}, true},
        {"circulo_hasta_439", clic(CIRCULO) + clic(300, 400) + clic(300, 439), 2, {300, 439, BLANCO}, false},
        {"circulo_hasta_440", clic(CIRCULO) + clic(300, 400) + clic(300, 440), 2, {300, 440, ROJO}, true},
        {"pixel_en_439", clic(PIXEL) + clic(290, 439) + "pulsa derecho\n", 3, {290, 439, BLANCO}, false},
        {"pixel_en_440", clic(PIXEL) + clic(290, 440) + "pulsa derecho\n", 3, {290, 440, ROJO}, true},
        {"relleno_cerrado", clic(RECTANGULO) + clic(10, 400) + clic(100, 430) + clic(RELLENA) + clic(50, 415), 6,
         {50, 415, AZUL}, false},
        // En el dibujo no hay paleta: un relleno abierto llega a la franja.
        {"relleno_que_llega_a_la_franja", clic(RELLENA) + clic(300, 300), 2, {20, 440, ROJO}, true},
        {"relleno_en_446", clic(RELLENA) + clic(320, 446), 2, {20, 440, ROJO}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dibujo d;
        // Trama continua azul, grabada: la celda 19 lleva la marca verde.
        const Resultado r =
            d.corre(clic(TRAMA) + clic(COLOR_TRAMA) + clic(GRABA_RELLENO) + c.figura + "captura f.png\n");
        ASSERT_EQ(r.estado, 0);
        EXPECT_EQ(d.tonos(), 1 + 1 + 1 + 2 + c.clics + (c.repintada ? 1 : 0));
        EXPECT_EQ(d.captura("f.png").en(c.mira.x, c.mira.y), c.mira.color);
    }
}

// Con senalizarcentro el píxel del centro queda invertido, sobre negro y sobre
// blanco; sin él sólo queda el círculo, que es lo grabado.
TEST(HerramientasCirculo, MarcaDelCentro) {
    struct Caso {
        int senalizar;
        bool fondoblanco;
        int centro;
    };
    const Caso casos[] = {{1, false, BLANCO}, {1, true, NEGRO}, {0, false, NEGRO}, {0, true, BLANCO}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("senalizarcentro " + std::to_string(c.senalizar) + (c.fondoblanco ? " sobre blanco" : ""));
        Opciones o;
        o.senalizarcentro = c.senalizar;
        Dibujo d(o);
        std::string guion;
        if (c.fondoblanco)
            guion += clic(TRAMA) + veces(15, clic(COLOR_TRAMA)) + clic(GRABA_RELLENO) + clic(BARRA) +
                     clic(100, 100) + clic(300, 300);
        guion += clic(4) + veces(3, clic(ESTILO_LINEA)) + clic(GRABA_LINEA) + clic(CIRCULO) + clic(200, 200) +
                 "raton 210 210\nraton 150 190\n" + clic(230, 200) + "captura f.png\n";
        ASSERT_EQ(d.corre(guion).estado, 0);
        const Captura f = d.captura("f.png");
        EXPECT_EQ(f.en(200, 200), c.centro);
        EXPECT_EQ(diferencias(f, reproduce(d.grabado()), 0, 439), c.senalizar);
    }
}

TEST(HerramientasCirculo, ElRadioSeLeeMientrasSeBusca) {
    Dibujo d;
    comprueba_pasos(d, {
                           {clic(CIRCULO), "Introduzca las posiciones x1,y1"},
                           {clic(200, 150), "Defina el radio"},
                           {"raton 203 154\n", "Radio=5", {{203, 154, BLANCO}}},
                           {"raton 201 151\n", "Radio=1"},
                           {"raton 200 150\n", "Radio=0"},
                           {"raton 260 150\n", "Radio=60"},
                       });
}

TEST(HerramientasPixel, TerminaConElDerechoYMarcaUnPixelPorPulsacion) {
    struct Caso {
        const char* nombre;
        std::string guion;
        std::string grabado;
        std::string eco;
    };
    const Caso casos[] = {
        {"derecho_pendiente_de_antes", "pulsa derecho\n" + clic(PIXEL), "",
         "Ultimo:putpixel(0,0,15);-->x1=0   y1=0   color=15."},
        {"izquierdo_mantenido", clic(PIXEL) + "raton 100 100\nbaja\nraton 110 100\nraton 120 100\nsube\n" +
                                    "pulsa derecho\n",
         "\tcleardevice();\n\tsetcolor(15);\n\tputpixel(100,100,15);\n", "Ultimo:putpixel(100,100,15);-->x1=100   y1=100   color=15."},
        {"intro_con_pixelado", clic(3) + clic(PIXEL) + "raton 150 120\ntecla intro\npulsa derecho\n",
         "\tcleardevice();\n\tsetcolor(15);\n\tsetcolor(3);\n\tputpixel(150,120,3);\n", "Ultimo:putpixel(150,120,3);-->x1=150   y1=120   color=3."},
        {"en_una_celda", clic(PIXEL) + clic(BARRA) + "pulsa derecho\n",
         "\tcleardevice();\n\tsetcolor(15);\n\tputpixel(396,458,15);\n",
         "Ultimo:putpixel(396,458,15);-->x1=396   y1=458   color=15."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dibujo d;
        ASSERT_EQ(d.corre(c.guion + "captura f.png\n").estado, 0);
        const Captura f = d.captura("f.png");
        EXPECT_EQ(d.grabado(), c.grabado);
        EXPECT_EQ(estado(f), c.eco);
        EXPECT_EQ(diferencias(f, reproduce(d.grabado()), 0, 439), 0);
    }
}

TEST(HerramientasPixel, CadaPixelSeEcoaYPideElSiguiente) {
    Dibujo d;
    comprueba_pasos(d, {
                           {clic(PIXEL), "Introduzca las posiciones x1,y1.Boton derecho=salir"},
                           {clic(100, 100), "Grabado:putpixel(100,100,15);-->x1=100   y1=100   color=15.¿Coordenadas?",
                            {{100, 100, BLANCO}}},
                       });
}

// Lecturas de ángulo y radio alrededor del centro (300,200) y el arco grabado.
TEST(HerramientasElipse, LeeElAnguloYDibujaElArcoGrabado) {
    struct Lectura {
        int x, y;
        const char* texto;
    };
    const Lectura iniciales[] = {
        {350, 200, "Angulo:0.Radio:50"},  {300, 150, "Angulo:90.Radio:50"},  {250, 200, "Angulo:180.Radio:50"},
        {300, 250, "Angulo:270.Radio:50"}, {340, 170, "Angulo:37.Radio:50"},  {260, 230, "Angulo:217.Radio:50"},
        {301, 201, "Angulo:315.Radio:1"},  {299, 199, "Angulo:135.Radio:1"},  {330, 199, "Angulo:2.Radio:30"},
        {330, 201, "Angulo:358.Radio:30"}, {300, 200, "Angulo:180.Radio:0"},  {320, 160, "Angulo:63.Radio:44"},
    };
    std::vector<Paso> pasos{{clic(ELIPSE), "Introduzca las posiciones x1,y1"}, {clic(300, 200), "Angulo inicial"}};
    for (const Lectura& l : iniciales)
        pasos.push_back({"raton " + std::to_string(l.x) + " " + std::to_string(l.y) + "\n", l.texto});
    // La petición del ángulo final se queda hasta que el puntero se mueve.
    pasos.push_back({"pulsa\n", "Angulo final"});
    pasos.push_back({"raton 300 170\n", "Angulo:90.Radio:30"});
    pasos.push_back({"pulsa\n", "Grabado:ellipse(300,200,63,90,44,30);"});
    Dibujo d;
    comprueba_pasos(d, pasos);
    EXPECT_EQ(d.grabado(), "\tcleardevice();\n\tsetcolor(15);\n\tsetlinestyle(0,0,1);\n\tellipse(300,200,63,90,44,30);\n");
    EXPECT_EQ(d.tonos(), 1 + 3);
    const Captura f = d.captura("paso" + std::to_string(pasos.size() - 1) + ".png");
    EXPECT_GT(no_negros(f, 0, 0, 639, 439), 0);
    EXPECT_EQ(diferencias(f, reproduce(d.grabado()), 0, 439), 0);
    // El arco empieza donde se señaló: su píxel de menor dirección está a un
    // píxel, como mucho, del rayo del centro a (320,160).
    double menor = 1e9;
    int px0 = 0, py0 = 0;
    for (int y = 150; y <= 200; ++y)
        for (int x = 300; x <= 350; ++x)
            if (f.en(x, y) == BLANCO) {
                const double g = std::atan2(200 - y, x - 300);
                if (g < menor) menor = g, px0 = x - 300, py0 = 200 - y;
            }
    const double rx = 20 / std::hypot(20, 40), ry = 40 / std::hypot(20, 40);
    const double t = px0 * rx + py0 * ry;
    EXPECT_LE(std::max(std::fabs(px0 - t * rx), std::fabs(py0 - t * ry)), 1.0) << px0 << "," << py0;
}

// Con el ángulo final igual al inicial se dibuja y se graba la elipse cerrada;
// sin mover el puntero en la tercera espera, con los dos radios iguales.
TEST(HerramientasElipse, AngulosIgualesDanLaElipseCerrada) {
    struct Caso {
        const char* nombre;
        std::string tercera;
        const char* llamada;
    };
    const Caso casos[] = {
        {"otro radio", "raton 330 200\n", "ellipse(300,200,0,360,50,30);"},
        {"sin mover", "", "ellipse(300,200,0,360,50,50);"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dibujo d;
        comprueba_pasos(d, {
                               {clic(ELIPSE) + clic(300, 200) + "raton 350 200\n", "Angulo:0.Radio:50"},
                               {"pulsa\n", "Angulo final"},
                               {c.tercera + "pulsa\n", std::string("Grabado:") + c.llamada},
                           });
        EXPECT_EQ(d.grabado(), std::string("\tcleardevice();\n\tsetcolor(15);\n\tsetlinestyle(0,0,1);\n\t") + c.llamada + "\n");
        const Captura f = d.captura("paso2.png");
        EXPECT_EQ(diferencias(f, reproduce(d.grabado()), 0, 439), 0);
        // Cerrada: toca sus cuatro extremos.
        const int ry = c.nombre[0] == 'o' ? 30 : 50;
        for (const Pixel& p : {Pixel{350, 200, BLANCO}, Pixel{250, 200, BLANCO}, Pixel{300, 200 - ry, BLANCO},
                               Pixel{300, 200 + ry, BLANCO}})
            EXPECT_EQ(f.en(p.x, p.y), p.color) << p.x << "," << p.y;
    }
}

// Sin mover el puntero la elipse toma el ángulo y el radio que había (0 y 5
// al empezar), y la petición del ángulo final se queda a la vista.
TEST(HerramientasElipse, SinMoverTomaLoQueHabia) {
    Dibujo d;
    comprueba_pasos(d, {
                           {clic(ELIPSE) + clic(300, 200) + "pulsa\n", "Angulo final"},
                           {"raton 300 180\n", "Angulo:90.Radio:20"},
                           {"pulsa\n", "Grabado:ellipse(300,200,0,90,5,20);"},
                       });
    EXPECT_EQ(d.grabado(), "\tcleardevice();\n\tsetcolor(15);\n\tsetlinestyle(0,0,1);\n\tellipse(300,200,0,90,5,20);\n");
    EXPECT_EQ(diferencias(d.captura("paso2.png"), reproduce(d.grabado()), 0, 439), 0);
}

}  // namespace
}  // namespace pruebas::lienzo

namespace pruebas::lienzo {
namespace {

// Dentro de un contorno rojo y fuera de él, hasta el borde del color de
// dibujo; sobre el mismo borde no rellena nada. fondo lo reproduce igual, y la
// paleta vuelve sobre lo que el relleno pintó en su franja.
TEST(HerramientasRelleno, HastaElBordeYComoLoReproduceFondo) {
    Dibujo d;
    const Resultado r = d.corre(clic(TRAMA) + clic(COLOR_TRAMA) + clic(4) + clic(RECTANGULO) + clic(100, 50) +
                                clic(300, 200) + clic(RELLENA) + clic(100, 120) + "captura borde.png\n" +
                                clic(RELLENA) + clic(200, 100) + "captura dentro.png\n" + clic(COLOR_TRAMA) +
                                clic(RELLENA) + clic(500, 300) + "captura fuera.png\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const Captura borde = d.captura("borde.png");
    EXPECT_EQ(estado(borde), "Grabado:floodfill(100,120,4);-->x=100   y=120   borde=4");
    EXPECT_EQ(borde.cuenta(101, 51, 299, 199, NEGRO), 199 * 149);
    const Captura dentro = d.captura("dentro.png");
    EXPECT_EQ(dentro.cuenta(101, 51, 299, 199, AZUL), 199 * 149);
    EXPECT_EQ(dentro.cuenta(0, 0, 639, 49, NEGRO), 640 * 50);
    const Captura fuera = d.captura("fuera.png");
    EXPECT_EQ(fuera.cuenta(0, 0, 639, 49, VERDE), 640 * 50);
    EXPECT_EQ(fuera.cuenta(101, 51, 299, 199, AZUL), 199 * 149);
    EXPECT_EQ(fuera.en(5, 453), ROJO) << "el marco del color 0";
    EXPECT_EQ(fuera.en(40, 458), VERDE) << "la muestra del color 2";
    EXPECT_EQ(fuera.en(2, 458), VERDE) << "el relleno entre las celdas";
    EXPECT_NE(d.grabado().find("\tsetfillstyle(1,2);\n\tfloodfill(500,300,4);\n"), std::string::npos) << d.grabado();

    Sesion& s = d.sesion();
    ASSERT_EQ(s.ejecuta_sin_guion("fondo", {"grabado.txt", "--png", "fondo.png"}).estado, 0);
    EXPECT_EQ(diferencias(fuera, s.captura("fondo.png"), 0, 439), 0);
}

}  // namespace
}  // namespace pruebas::lienzo
