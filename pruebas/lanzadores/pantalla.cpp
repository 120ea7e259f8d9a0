// pantalla: "Nuevo Dibujo" sin acción y la pantalla de ayuda con su espera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lanzadores.h"

namespace pruebas::lanzadores {
namespace {

namespace fs = std::filesystem;

// Hay textos de la ayuda en la línea de arriba (el menú empieza en y = 200).
bool hay_textos_arriba(const Captura& c) { return c.cuenta(0, 0, 639, 150, AMARILLO) > 0; }

TEST(Pantalla, NuevoDibujoSoloRedibujaElMenu) {
    Sesion s;
    const Resultado r = s.ejecuta(
        "pantalla", "raton 300 245\ncaptura antes.png\npulsa\ncaptura despues.png\n" + CLIC_SALIR);
    EXPECT_EQ(r.estado, 0) << r.errores;
    const Captura antes = s.captura("antes.png");
    EXPECT_EQ(iluminada(antes), 1);
    EXPECT_EQ(s.captura("despues.png").colores, antes.colores);
    int entradas = 0;
    for (const auto& e : fs::directory_iterator(s.dir()))
        if (e.path().extension() != ".png" && e.path().filename() != "guion.txt") ++entradas;
    EXPECT_EQ(entradas, 0);
}

TEST(Pantalla, AyudaMuestraLaPalabraFijaSobreElMenu) {
    enum class Prepara { fichero, falta, carpeta, ilegible };
    struct Caso {
        const char* nombre;
        Prepara prepara;
        std::string contenido;
    };
    const std::vector<Caso> casos{
        {"vacío", Prepara::fichero, ""},
        {"largo", Prepara::fichero, std::string(1000, 'x')},
        {"falta", Prepara::falta, ""},
        {"carpeta", Prepara::carpeta, ""},  // no se abre: el mismo error que sin fichero
        {"ilegible", Prepara::ilegible, ""},  // un error de lectura: también
    };
    std::vector<Captura> capturas;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Sesion s;
        if (caso.prepara == Prepara::fichero) s.escribe("AYUDA.HLP", caso.contenido);
        if (caso.prepara == Prepara::carpeta) fs::create_directory(s.dir() / "AYUDA.HLP");
        // La memoria de un proceso en una dirección sin nada no se puede leer.
        if (caso.prepara == Prepara::ilegible) fs::create_symlink("/proc/self/mem", s.dir() / "AYUDA.HLP");
        const Resultado r =
            s.ejecuta("pantalla", CLIC_AYUDA + "captura ayuda.png\ntecla a\ncaptura menu.png\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        const Captura c = s.captura("ayuda.png");
        // Sobre el menú, sin borrarlo, en la línea y = 1 desde x = 26.
        EXPECT_TRUE(hay_marco(c));
        const int fila = primera_fila(c, AMARILLO, 0, 0, 639, 150);
        EXPECT_GE(fila, 1);
        EXPECT_LT(fila, 21);
        const int columna = primera_columna(c, AMARILLO, 0, 0, 639, 150);
        EXPECT_GE(columna, 26);
        EXPECT_LT(columna, 40);
        capturas.push_back(c);
        const Captura menu = s.captura("menu.png");
        EXPECT_TRUE(hay_marco(menu));
        EXPECT_FALSE(hay_textos_arriba(menu));
    }
    // Lo que tenga el fichero no se ve; sin fichero sale el error.
    EXPECT_EQ(capturas[0].colores, capturas[1].colores);
    EXPECT_NE(capturas[0].colores, capturas[2].colores);
    EXPECT_EQ(capturas[2].colores, capturas[3].colores);
    EXPECT_EQ(capturas[2].colores, capturas[4].colores);
}

TEST(Pantalla, LaEsperaAcabaConTeclaOCualquierBoton) {
    // El clic que eligió "Ayuda" lo gasta el menú: la ayuda sigue a la vista.
    for (const std::string accion : {"tecla a", "pulsa izquierdo", "pulsa derecho", "pulsa central"}) {
        SCOPED_TRACE(accion);
        Sesion s;
        s.escribe("AYUDA.HLP", "Hola");
        const Resultado r = s.ejecuta(
            "pantalla", CLIC_AYUDA + "captura ayuda.png\n" + accion + "\ncaptura menu.png\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        EXPECT_TRUE(hay_textos_arriba(s.captura("ayuda.png")));
        const Captura menu = s.captura("menu.png");
        EXPECT_TRUE(hay_marco(menu));
        EXPECT_FALSE(hay_textos_arriba(menu));
    }
}

TEST(Pantalla, TeclaPendienteAcabaLasEsperasSiguientes) {
    // pantalla no lee teclas: la que acabó la primera espera sigue ahí, y la
    // ayuda siguiente vuelve al menú sin esperar.
    Sesion s;
    s.escribe("AYUDA.HLP", "Hola");
    const Resultado r =
        s.ejecuta("pantalla", CLIC_AYUDA + "tecla a\n" + CLIC_AYUDA + "captura menu.png\n" + CLIC_SALIR);
    EXPECT_EQ(r.estado, 0) << r.errores;
    const Captura menu = s.captura("menu.png");
    EXPECT_TRUE(hay_marco(menu));
    EXPECT_FALSE(hay_textos_arriba(menu));
    EXPECT_EQ(iluminada(menu), 0);
}

}  // namespace
}  // namespace pruebas::lanzadores
