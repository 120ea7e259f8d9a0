// El menú principal de dibujo: arranque, clics, resalte, teclado y despedida.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_apoyo.h"

using namespace menu_apoyo;

namespace {

const std::string DESPEDIDA = "¡Gracias por usar Pintolar ver 1.0!\nHecho por el equipo de Pintolar";

std::string Clic(int x, int y) {
    return "clic " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string Raton(int x, int y) {
    return "raton " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// El título "Pintolar": amarillo y centrado en (319, 40).
void CompruebaTitulo(const pruebas::Captura& c) {
    const Caja t = Envolvente(c, 14, {0, 0, 639, 150});
    ASSERT_LE(t.x1, t.x2) << "no hay título";
    EXPECT_NEAR((t.x1 + t.x2) / 2.0, 319, 3);
    EXPECT_NEAR((t.y1 + t.y2) / 2.0, 40, 4);
    EXPECT_GT(t.x2 - t.x1, 40);
}

TEST(MenuPrincipal, ArrancaConTituloYCuatroEntradas) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto r = s.ejecuta("dibujo", "captura menu.png\nfin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto c = s.captura("menu.png");
    EXPECT_TRUE(EsMenu(c));
    EXPECT_EQ(Resaltada(c), -1);
    CompruebaTitulo(c);
    // Rótulos amarillos dentro de cada entrada, interior negro.
    for (const Caja& e : ENTRADAS) {
        EXPECT_GT(c.cuenta(e.x1 + 1, e.y1 + 1, e.x2 - 1, e.y2 - 1, 14), 50);
        EXPECT_EQ(c.cuenta(e.x1 + 1, e.y1 + 1, e.x2 - 1, e.y2 - 1, 7), 0);
    }
}

// Un clic en un borde (también en las filas compartidas 200, 240 y 280) o
// fuera de las entradas no cambia nada; en particular no sale por "Salir".
TEST(MenuPrincipal, ClicEnBordeOFueraNoHaceNada) {
    const std::vector<std::pair<int, int>> puntos = {
        {300, 200}, {300, 240}, {300, 280}, {300, 160}, {300, 320},
        {260, 180}, {379, 300}, {200, 180}, {500, 400}};
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    std::string guion = Raton(300, 200) + "captura antes.png\n";
    for (std::size_t i = 0; i < puntos.size(); ++i)
        guion += Clic(puntos[i].first, puntos[i].second) + "captura c" + std::to_string(i) + ".png\n";
    const auto r = s.ejecuta("dibujo", guion + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.salida.find("Gracias"), std::string::npos);
    const auto antes = s.captura("antes.png");
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        SCOPED_TRACE(std::to_string(puntos[i].first) + "," + std::to_string(puntos[i].second));
        EXPECT_TRUE(Iguales(antes, s.captura("c" + std::to_string(i) + ".png"), PANTALLA));
    }
}

TEST(MenuPrincipal, ElResalteSigueAlPuntero) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto r = s.ejecuta("dibujo", Raton(300, 180) + "captura e0.png\n" + Raton(300, 220) +
                                           "captura e1.png\n" + Raton(300, 240) + "captura borde.png\n" +
                                           Raton(300, 300) + "captura e3.png\n" + Raton(100, 100) +
                                           "captura fuera.png\nfin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(Resaltada(s.captura("e0.png")), 0);
    EXPECT_EQ(Resaltada(s.captura("e1.png")), 1);
    EXPECT_EQ(Resaltada(s.captura("borde.png")), -1);
    EXPECT_EQ(Resaltada(s.captura("e3.png")), 3);
    const auto fuera = s.captura("fuera.png");
    EXPECT_EQ(Resaltada(fuera), -1);
    // El rótulo sigue en su sitio tras apagar el resalte.
    EXPECT_GT(fuera.cuenta(261, 281, 378, 319, 14), 50);
}

// Con el pixelado, cada tecla de paso mueve el puntero exactamente un píxel:
// desde un borde entra en la entrada vecina; desde dentro se queda en el borde.
TEST(MenuPrincipal, TeclasDePasoMuevenUnPixel) {
    struct Caso {
        int x, y;
        std::string tecla;
        int entrada;  // resaltada después, o -1
    };
    const std::vector<Caso> casos = {
        {300, 200, "arriba", 0},    {300, 200, "8", 0},         {300, 200, "H", 0},
        {300, 200, "abajo", 1},     {300, 200, "2", 1},         {300, 200, "P", 1},
        {260, 180, "derecha", 0},   {260, 180, "6", 0},         {260, 180, "M", 0},
        {379, 180, "izquierda", 0}, {379, 180, "4", 0},         {379, 180, "K", 0},
        {300, 201, "arriba", -1},   {300, 199, "abajo", -1},    {261, 180, "izquierda", -1},
        {300, 200, "x", -1},
    };
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    std::string guion;
    for (std::size_t i = 0; i < casos.size(); ++i)
        guion += Raton(casos[i].x, casos[i].y) + "tecla " + casos[i].tecla + "\ncaptura t" +
                 std::to_string(i) + ".png\n";
    const auto r = s.ejecuta("dibujo", guion + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].tecla + " desde " + std::to_string(casos[i].x) + "," + std::to_string(casos[i].y));
        EXPECT_EQ(Resaltada(s.captura("t" + std::to_string(i) + ".png")), casos[i].entrada);
    }
}

// Intro hace de clic solo con el pixelado; sin él, las teclas se quedan en el
// búfer y las toma la siguiente espera de una tecla (la de la ayuda).
TEST(MenuPrincipal, IntroYTeclasSegunElPixelado) {
    struct Caso {
        std::string opciones;
        int estado_intro;       // Intro sobre "Salir"
        bool ayuda_en_pantalla; // tras una tecla y un clic en "Ayuda"
    };
    const std::vector<Caso> casos = {{OPCIONES_DE_FABRICA, 0, true}, {SIN_PIXELADO, 3, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado_intro);
        {
            pruebas::Sesion s;
            s.escribe("opciones.dat", c.opciones);
            const auto r = s.ejecuta("dibujo", Raton(319, 300) + "tecla intro\n");
            EXPECT_EQ(r.estado, c.estado_intro) << r.errores;
            EXPECT_EQ(r.salida.find("Gracias") != std::string::npos, c.estado_intro == 0);
        }
        {
            pruebas::Sesion s;
            s.escribe("opciones.dat", c.opciones);
            s.escribe("Ayuda.dat", "Una sola línea.\n");
            const auto r = s.ejecuta("dibujo", "tecla a\n" + Clic(319, 220) + "captura c.png\nfin\n");
            ASSERT_EQ(r.estado, 0) << r.errores;
            const auto cap = s.captura("c.png");
            EXPECT_EQ(EsMenu(cap), !c.ayuda_en_pantalla);
            if (!c.ayuda_en_pantalla) {
                EXPECT_EQ(Resaltada(cap), 1);
            }
        }
    }
}

// Tras cada pantalla vuelve el mismo título; "Ayuda" queda resaltada y las
// otras dos no.
TEST(MenuPrincipal, TituloYResalteAlVolverDeCadaPantalla) {
    struct Caso {
        std::string nombre, guion;
        int resaltada;
    };
    const std::vector<Caso> casos = {
        {"Dibujar", Clic(319, 180) + Clic(610, 458), -1},
        {"Ayuda", Clic(319, 220) + "tecla x\n", 1},
        {"Opciones", CLIC_OPCIONES + CLIC_SALIR_OPCIONES, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
        s.escribe("Ayuda.dat", "Texto.\n");
        const auto r = s.ejecuta("dibujo", "captura antes.png\n" + c.guion + "captura despues.png\nfin\n");
        ASSERT_EQ(r.estado, 0) << r.errores;
        const auto antes = s.captura("antes.png");
        const auto despues = s.captura("despues.png");
        CompruebaTitulo(despues);
        EXPECT_TRUE(Iguales(antes, despues, {0, 0, 639, 150}));
        EXPECT_TRUE(EsMenu(despues));
        EXPECT_EQ(Resaltada(despues), c.resaltada);
    }
}

TEST(MenuPrincipal, SalirTerminaConLaDespedida) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto r = s.ejecuta("dibujo", Clic(319, 300));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.salida, DESPEDIDA);
    EXPECT_EQ(s.lee("opciones.dat"), OPCIONES_DE_FABRICA);
}

TEST(MenuPrincipal, SinRatonTerminaAntesDelModoGrafico) {
    pruebas::Sesion s;
    const auto r = s.ejecuta("dibujo", "captura c.png\nfin\n", {"--sin-raton"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "ERROR:No se ha podido inicializar el ratón");
    EXPECT_FALSE(s.existe("c.png"));
    EXPECT_FALSE(s.existe("opciones.dat"));
}

// Sin "opciones.dat": dos mensajes centrados en blanco, una tecla, el fichero
// de fábrica y el menú.
TEST(MenuPrincipal, SinOpcionesCreaElFicheroDeFabrica) {
    pruebas::Sesion s;
    const auto r = s.ejecuta("dibujo", "captura aviso.png\ntecla x\ncaptura menu.png\nfin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(s.lee("opciones.dat"), OPCIONES_DE_FABRICA);
    const auto aviso = s.captura("aviso.png");
    EXPECT_FALSE(EsMenu(aviso));
    const Caja l1 = Envolvente(aviso, 15, {0, 200, 639, 279});
    const Caja l2 = Envolvente(aviso, 15, {0, 280, 639, 359});
    ASSERT_LE(l1.x1, l1.x2);
    ASSERT_LE(l2.x1, l2.x2);
    EXPECT_NEAR((l1.x1 + l1.x2) / 2.0, 319, 4);
    EXPECT_NEAR((l1.y1 + l1.y2) / 2.0, 239, 4);
    EXPECT_NEAR((l2.x1 + l2.x2) / 2.0, 319, 4);
    EXPECT_NEAR((l2.y1 + l2.y2) / 2.0, 319, 4);
    EXPECT_GT(l1.x2 - l1.x1, l2.x2 - l2.x1);  // 47 caracteres frente a 42
    EXPECT_TRUE(EsMenu(s.captura("menu.png")));
}

}  // namespace
