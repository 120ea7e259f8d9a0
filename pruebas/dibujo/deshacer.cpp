// Ctrl+Z y Ctrl+Y en la pantalla de dibujo: tras deshacer, el área de dibujo,
// la paleta y el registro son los de la misma sesión sin la figura; tras
// rehacer, los de la sesión que nunca la deshizo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dibujo/menu_apoyo.h"
#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

const std::string DESHACER = "tecla ctrl+z\n";
const std::string REHACER = "tecla ctrl+y\n";

// Lo que deja una sesión: la pantalla al final y el registro.
struct Final {
    Captura c;
    std::string grabado;
};

Final Sesion_(const std::string& guion, Opciones o = {}) {
    Dibujo d(o);
    const Resultado r = d.corre(guion + "captura fin.png\n");
    EXPECT_EQ(r.estado, 0) << r.errores;
    return {d.captura("fin.png"), d.grabado()};
}

// Área de dibujo y paleta iguales píxel a píxel (la línea de estado no), y el
// registro igual byte a byte.
void Iguales(const Final& a, const Final& b) {
    EXPECT_EQ(diferencias(a.c, b.c, 0, 466), 0);
    EXPECT_EQ(a.grabado, b.grabado);
}

// Un fondo con relleno, color y un contorno rojo, sobre el que va cada figura.
const std::string FONDO = clic(TRAMA) + clic(COLOR_TRAMA) + clic(COLOR_TRAMA) + clic(BARRA) + clic(100, 60) +
                          clic(250, 200) + clic(4) + clic(RECTANGULO) + clic(50, 50) + clic(400, 300);

struct Figura {
    const char* nombre;
    std::string antes;    // lo que la herramienta pide antes de la figura
    std::string figura;   // los puntos que la acaban
    std::string despues;  // lo que cierra la herramienta
    std::string sentencia;
};

TEST(Deshacer, CadaFiguraSeDeshaceYSeRehaceExacta) {
    const std::vector<Figura> figuras = {
        {"barra", clic(BARRA), clic(150, 100) + "raton 390 20\n" + clic(300, 250), "", "bar(150,100,300,250);"},
        {"barra3d", clic(BARRA3D), clic(160, 120) + clic(280, 260), "", "bar3d(160,120,280,260,5,1);"},
        {"rectangulo", clic(RECTANGULO), clic(120, 90) + "raton 200 300\n" + clic(330, 240), "",
         "rectangle(120,90,330,240);"},
        {"circulo_con_centro", clic(CIRCULO), clic(220, 170) + "raton 260 170\n" + clic(250, 210), "",
         "circle(220,170,50);"},
        {"elipse", clic(ELIPSE), clic(300, 200) + clic(380, 200) + clic(300, 150), "",
         "ellipse(300,200,0,90,80,50);"},
        {"pixel", clic(PIXEL) + clic(200, 200), clic(210, 205), "pulsa derecho\n", "putpixel(210,205,4);"},
        {"relleno", clic(RELLENA), clic(350, 280), "", "floodfill(350,280,4);"},
    };
    Opciones o;
    o.senalizarcentro = 1;
    for (const Figura& f : figuras) {
        SCOPED_TRACE(f.nombre);
        const Final sin = Sesion_(FONDO + f.antes + f.despues, o);
        const Final con = Sesion_(FONDO + f.antes + f.figura + f.despues, o);
        const Final deshecha = Sesion_(FONDO + f.antes + f.figura + DESHACER + "captura d.png\n" + f.despues, o);
        const Final rehecha =
            Sesion_(FONDO + f.antes + f.figura + DESHACER + REHACER + "captura r.png\n" + f.despues, o);
        ASSERT_GT(diferencias(sin.c, con.c, 0, 439), 0) << "la figura no se ve";
        Iguales(deshecha, sin);
        Iguales(rehecha, con);
    }
}

TEST(Deshacer, LaLineaDeEstadoDiceLoDeshechoYLoRehecho) {
    Dibujo d;
    const Resultado r = d.corre(DESHACER + "captura nada.png\n" + clic(BARRA) + clic(10, 10) + clic(50, 50) + DESHACER +
                                "captura d.png\n" + DESHACER + "captura d2.png\n" + REHACER + "captura r.png\n" +
                                REHACER + "captura r2.png\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(estado(d.captura("nada.png")), "Nada que deshacer");
    EXPECT_EQ(estado(d.captura("d.png")), "Deshecho: bar(10,10,50,50);");
    EXPECT_EQ(estado(d.captura("d2.png")), "Nada que deshacer");
    EXPECT_EQ(estado(d.captura("r.png")), "Rehecho: bar(10,10,50,50);");
    EXPECT_EQ(estado(d.captura("r2.png")), "Nada que rehacer");
}

// Tres figuras, dos deshechas y una nueva: ya no hay qué rehacer, y queda lo
// de la sesión con la primera y la nueva. Los colores elegidos entre medias
// no se deshacen.
TEST(Deshacer, UnaFiguraNuevaAcabaConLoDeRehacer) {
    const std::string a = clic(BARRA) + clic(20, 20) + clic(120, 120);
    const std::string b = clic(2) + clic(RECTANGULO) + clic(60, 60) + clic(200, 160);
    const std::string c = clic(5) + clic(CIRCULO) + clic(300, 200) + clic(340, 200);
    const std::string nueva = clic(BARRA3D) + clic(400, 100) + clic(500, 250);
    Dibujo d;
    ASSERT_EQ(d.corre(a + b + c + DESHACER + DESHACER + nueva + REHACER + "captura fin.png\n").estado, 0);
    EXPECT_EQ(estado(d.captura("fin.png")), "Nada que rehacer");
    const Final sin = Sesion_(a + clic(2) + clic(5) + nueva);
    EXPECT_EQ(diferencias(d.captura("fin.png"), sin.c, 0, 466), 0);
    EXPECT_EQ(d.grabado(), sin.grabado);
    // Un color elegido tras deshacer también acaba con lo de rehacer.
    const Final color = Sesion_(a + b + DESHACER + clic(7) + REHACER);
    Iguales(color, Sesion_(a + clic(2) + clic(7)));
}

// Una barra que entra en la paleta: al deshacerla, la paleta está entera.
TEST(Deshacer, LaPaletaQuedaEnteraTrasDeshacerLoQueEntrabaEnElla) {
    const std::string antes = clic(TRAMA) + clic(COLOR_TRAMA) + clic(GRABA_RELLENO) + clic(6);
    const std::string barra = clic(BARRA) + clic(100, 380) + clic(620, 475);
    const std::string circulo = clic(CIRCULO) + clic(300, 430) + clic(300, 470);
    Iguales(Sesion_(antes + barra + DESHACER), Sesion_(antes));
    Iguales(Sesion_(antes + circulo + barra + DESHACER + DESHACER), Sesion_(antes));
    Iguales(Sesion_(antes + barra + DESHACER + REHACER), Sesion_(antes + barra));
}

// Deshacer la primera figura de la visita quita el bloque entero: los ajustes
// de antes y de después vuelven a esperar a una figura.
TEST(Deshacer, LaPrimeraFiguraDeshechaNoDejaBloque) {
    const std::string barra = clic(BARRA) + clic(10, 10) + clic(90, 90);
    const Final deshecha = Sesion_(clic(3) + barra + clic(5) + clic(GRABA_LINEA) + DESHACER);
    EXPECT_EQ(deshecha.grabado, "");
    Iguales(deshecha, Sesion_(clic(3) + clic(5) + clic(GRABA_LINEA)));
    Iguales(Sesion_(clic(3) + barra + clic(5) + DESHACER + REHACER), Sesion_(clic(3) + barra + clic(5)));
    Iguales(Sesion_(clic(3) + barra + clic(5) + DESHACER + clic(RECTANGULO) + clic(20, 20) + clic(60, 60)),
            Sesion_(clic(3) + clic(5) + clic(RECTANGULO) + clic(20, 20) + clic(60, 60)));
}

// Deshacer no vuelve a una visita anterior: su bloque ya está en el registro.
TEST(Deshacer, NoPasaDelPrincipioDeLaVisita) {
    Dibujo d;
    const std::string barra = clic(BARRA) + clic(10, 10) + clic(90, 90);
    ASSERT_EQ(d.corre(barra + clic(SALIR) + "clic 319 180\n" + DESHACER + "captura fin.png\n").estado, 0);
    EXPECT_EQ(estado(d.captura("fin.png")), "Nada que deshacer");
    EXPECT_EQ(d.grabado(), "\tcleardevice();\n\tsetcolor(15);\n\tsetfillstyle(0,0);\n\tbar(10,10,90,90);\n");
}

// En el menú principal, en la ayuda, en las opciones y entre las esquinas de
// una figura las teclas no hacen nada; tampoco después, al entrar a dibujar.
TEST(Deshacer, FueraDeLaPaletaLasTeclasNoHacenNada) {
    const std::string barra = clic(BARRA) + clic(10, 10) + clic(90, 90);
    const std::string previo = DESHACER + REHACER + "clic 319 220\n" + DESHACER + "tecla x\n" + menu_apoyo::CLIC_OPCIONES +
                               DESHACER + menu_apoyo::CLIC_SALIR_OPCIONES + "clic 319 180\n" + barra + clic(SALIR) + DESHACER;
    const std::string entre_esquinas =
        clic(RECTANGULO) + clic(100, 100) + DESHACER + "raton 150 150\n" + REHACER + clic(200, 200);
    Dibujo d;
    d.sesion().escribe("Ayuda.dat", "Texto.\n");
    ASSERT_EQ(d.corre(entre_esquinas + "captura fin.png\n", previo).estado, 0);
    const Captura fin = d.captura("fin.png");
    EXPECT_EQ(estado(fin), "Grabado:rectangle(100,100,200,200);-->x1=100   y1=100   x2=200   y2=200");

    Dibujo sin;
    sin.sesion().escribe("Ayuda.dat", "Texto.\n");
    const std::string previo_sin =
        "clic 319 220\ntecla x\n" + menu_apoyo::CLIC_OPCIONES + menu_apoyo::CLIC_SALIR_OPCIONES + "clic 319 180\n" + barra + clic(SALIR);
    ASSERT_EQ(sin.corre(clic(RECTANGULO) + clic(100, 100) + "raton 150 150\n" + clic(200, 200) + "captura fin.png\n",
                        previo_sin)
                  .estado,
              0);
    EXPECT_EQ(diferencias(fin, sin.captura("fin.png"), 0, 479), 0);
    EXPECT_EQ(d.grabado(), sin.grabado());
}

// Con --abrir, lo abierto es el documento: no se deshace, y una barra
// deshecha deja el fichero como se abrió, byte a byte.
TEST(Deshacer, LoAbiertoNoSeDeshace) {
    const std::string abierto = "// mi fondo\n\tcleardevice();\n\tsetcolor(4);\n\tcircle(100,100,40);";
    for (const bool con_barra : {false, true}) {
        SCOPED_TRACE(con_barra ? "barra y Ctrl+Z" : "sólo Ctrl+Z");
        Sesion s;
        s.escribe("opciones.dat", std::string("\x00\xb8\x01\x01\x00", 5));
        s.escribe("f.txt", abierto);
        const std::string barra = con_barra ? clic(BARRA) + clic(10, 10) + clic(90, 90) : "";
        const Resultado r =
            s.ejecuta("dibujo", "clic 319 180\n" + barra + DESHACER + "captura fin.png\n" + DESHACER + "fin\n",
                      {"--abrir", "f.txt"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        EXPECT_EQ(s.lee("f.txt"), abierto);
        const Captura fin = s.captura("fin.png");
        EXPECT_EQ(estado(fin), con_barra ? "Deshecho: bar(10,10,90,90);" : "Nada que deshacer");
        EXPECT_EQ(diferencias(fin, reproduce(abierto), 0, 439), 0);
    }
}

}  // namespace
}  // namespace pruebas::lienzo
