// El visor de ayuda de dibujo: marco, páginas de 39 filas, líneas largas,
// fin de línea CR LF y fichero ausente.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu_apoyo.h"

using namespace menu_apoyo;

namespace {

constexpr Caja TEXTO{42, 42, 598, 438};  // interior del marco

std::string Lineas(int n, bool salto_final) {
    std::string t;
    for (int i = 0; i < n; ++i) {
        t += "Fila " + std::to_string(i + 1);
        if (i + 1 < n || salto_final) t += "\n";
    }
    return t;
}

// Abre la ayuda, captura cada pantalla y pulsa una tecla tras cada una.
std::string GuionAyuda(int teclas) {
    std::string g = "clic 319 220\n";
    for (int i = 0; i < teclas; ++i) g += "captura p" + std::to_string(i) + ".png\ntecla x\n";
    return g + "captura fin.png\nfin\n";
}

// Una fila de texto (8 píxeles de alto desde y) tiene gris claro.
int GrisEnFila(const pruebas::Captura& c, int y, int x1 = 42, int x2 = 639) {
    return c.cuenta(x1, y, x2, y + 7, 7);
}

// Cuántas teclas hacen falta para volver al menú: una por página llena que
// no acaba en el fin del fichero, y la última.
TEST(Ayuda, TeclasHastaVolverAlMenu) {
    struct Caso {
        std::string nombre;
        bool existe;
        std::string texto;
        int teclas;
    };
    const std::vector<Caso> casos = {
        {"vacío", true, "", 1},
        {"39 filas con salto final", true, Lineas(39, true), 2},
        {"39 filas sin salto final", true, Lineas(39, false), 1},
        {"40 filas", true, Lineas(40, true), 2},
        {"78 filas sin salto final", true, Lineas(78, false), 2},
        // Ctrl-Z acaba el texto, como en DOS: lo que sigue no cuenta.
        {"39 filas y Ctrl-Z", true, Lineas(39, false) + "\x1A" + Lineas(5, true), 1},
        {"sin fichero", false, "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
        if (c.existe) s.escribe("Ayuda.dat", c.texto);
        const auto r = s.ejecuta("dibujo", GuionAyuda(c.teclas));
        ASSERT_EQ(r.estado, 0) << r.errores;
        for (int i = 0; i < c.teclas; ++i)
            EXPECT_FALSE(EsMenu(s.captura("p" + std::to_string(i) + ".png"))) << "pantalla " << i;
        const auto fin = s.captura("fin.png");
        EXPECT_TRUE(EsMenu(fin));
        EXPECT_EQ(Resaltada(fin), 1);
    }
}

// Esquinas de anillos amarillos y rojos alternos sobre azul, y bandas tramadas.
TEST(Ayuda, MarcoYPaginas) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    s.escribe("Ayuda.dat", Lineas(39, true));
    ASSERT_EQ(s.ejecuta("dibujo", GuionAyuda(2)).estado, 0);
    const auto p = s.captura("p0.png");
    const int esquinas[4][2] = {{0, 0}, {0, 439}, {599, 0}, {599, 439}};
    for (const auto& e : esquinas) {
        SCOPED_TRACE(std::to_string(e[0]) + "," + std::to_string(e[1]));
        const int cx = e[0] + 20, cy = e[1] + 20;
        for (int k = 1; k <= 20; ++k) EXPECT_EQ(p.en(cx - k, cy), k % 2 == 0 ? 14 : 4) << "anillo " << k;
        EXPECT_EQ(p.en(e[0] + 1, e[1] + 1), 1);
        EXPECT_EQ(p.en(e[0] + 38, e[1] + 38), 1);
        EXPECT_EQ(p.en(e[0] + 40, e[1] + 40), 14);  // esquina del cuadrado
    }
    const Caja bandas[4] = {{30, 41, 40, 438}, {41, 30, 598, 40}, {599, 41, 608, 438}, {41, 439, 598, 449}};
    for (const Caja& b : bandas) {
        const int total = (b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1);
        const int amarillo = p.cuenta(b.x1, b.y1, b.x2, b.y2, 14);
        EXPECT_GT(amarillo, total / 4);
        EXPECT_LT(amarillo, total);
        EXPECT_EQ(amarillo + p.cuenta(b.x1, b.y1, b.x2, b.y2, 0), total);
    }
    EXPECT_EQ(p.cuenta(609, 41, 639, 438, 14), 0);
    EXPECT_EQ(p.cuenta(0, 41, 29, 438, 14), 0);
    // 39 filas de gris claro de 10 en 10 desde y = 45, la última en 425.
    for (int f = 0; f < 39; ++f) EXPECT_GT(GrisEnFila(p, 45 + 10 * f), 0) << "fila " << f;
    EXPECT_EQ(p.cuenta(TEXTO.x1, 433, TEXTO.x2, TEXTO.y2, 7), 0);
    EXPECT_EQ(p.cuenta(42, 42, 44, 438, 7), 0);
    // La segunda pantalla: el interior borrado, el marco intacto.
    const auto q = s.captura("p1.png");
    EXPECT_EQ(q.cuenta(TEXTO.x1, TEXTO.y1, TEXTO.x2, TEXTO.y2, 0),
              (TEXTO.x2 - TEXTO.x1 + 1) * (TEXTO.y2 - TEXTO.y1 + 1));
    EXPECT_TRUE(Iguales(p, q, {0, 0, 639, 41}));
}

// Una línea de 100 caracteres ocupa una fila con 79 y la siguiente con 21
// (la primera invade la banda derecha); CR LF es un salto; la última línea
// sin salto se dibuja entera.
TEST(Ayuda, LineasLargasYFinesDeLinea) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    s.escribe("Ayuda.dat", std::string(100, 'H') + "\n" + "uno\r\ndos\r\n" + "sin salto");
    ASSERT_EQ(s.ejecuta("dibujo", GuionAyuda(1)).estado, 0);
    const auto p = s.captura("p0.png");
    EXPECT_GT(GrisEnFila(p, 45, 600, 639), 0);   // la fila 1 pasa de x = 599
    EXPECT_GT(GrisEnFila(p, 55, 45, 212), 0);    // 21 caracteres: x 45 a 212
    EXPECT_EQ(GrisEnFila(p, 55, 213, 639), 0);
    // "uno" y "dos": tres caracteres, sin el CR dibujado detrás.
    for (int y : {65, 75}) {
        EXPECT_GT(GrisEnFila(p, y, 45, 68), 0) << y;
        EXPECT_EQ(GrisEnFila(p, y, 69, 598), 0) << y;
    }
    // "sin salto": 9 caracteres, el último en x 109 a 116.
    EXPECT_GT(GrisEnFila(p, 85, 109, 116), 0);
    EXPECT_EQ(GrisEnFila(p, 95), 0);
}

// Sin "Ayuda.dat", si es una carpeta o si no se puede leer (un error de
// lectura: la memoria de un proceso en una dirección sin nada): el mensaje en
// una sola fila arriba a la izquierda, sin marco ni media ayuda.
TEST(Ayuda, SinFicheroMuestraElError) {
    for (const std::string caso : {"sin fichero", "carpeta", "ilegible"}) {
        SCOPED_TRACE(caso);
        pruebas::Sesion s;
        s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
        if (caso == "carpeta") std::filesystem::create_directory(s.dir() / "Ayuda.dat");
        if (caso == "ilegible") std::filesystem::create_symlink("/proc/self/mem", s.dir() / "Ayuda.dat");
        ASSERT_EQ(s.ejecuta("dibujo", GuionAyuda(1)).estado, 0);
        EXPECT_TRUE(EsMenu(s.captura("fin.png")));
        const auto p = s.captura("p0.png");
        const Caja t = Envolvente(p, 7, PANTALLA);
        ASSERT_LE(t.x1, t.x2);
        EXPECT_LE(t.x1, 1);
        EXPECT_LE(t.y1, 1);
        EXPECT_LE(t.y2, 7);
        EXPECT_GT(t.x2, 8 * 70);  // el mensaje tiene más de 70 caracteres
        EXPECT_EQ(p.cuenta(0, 0, 639, 479, 14), 0);
    }
}

// El Ayuda.dat que acompaña al programa pagina (más de una página) y ninguna
// fila invade el marco.
TEST(Ayuda, ElFicheroDelProgramaCabeEnElMarco) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    s.copia_dato("Ayuda.dat");
    constexpr int MAX = 8;
    ASSERT_EQ(s.ejecuta("dibujo", GuionAyuda(MAX)).estado, 0);
    int paginas = 0;
    while (paginas < MAX && !EsMenu(s.captura("p" + std::to_string(paginas) + ".png"))) {
        const auto p = s.captura("p" + std::to_string(paginas) + ".png");
        EXPECT_GT(p.cuenta(TEXTO.x1, TEXTO.y1, TEXTO.x2, TEXTO.y2, 7), 0) << "página " << paginas;
        EXPECT_EQ(p.cuenta(599, 42, 639, 438, 7), 0) << "página " << paginas;
        ++paginas;
    }
    EXPECT_GE(paginas, 2);
    EXPECT_LT(paginas, MAX);
}

}  // namespace
