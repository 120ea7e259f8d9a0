// --grabar FICHERO: las sentencias se añaden al fichero, que se crea si falta;
// un fichero que no se puede abrir da una línea de error y el estado 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

TEST(Grabacion, AnadeAlFicheroEnCadaSesion) {
    Dibujo d;
    d.sesion().escribe("grabado.txt", "// de antes\n");
    ASSERT_EQ(d.corre(clic(2)).estado, 0);
    ASSERT_EQ(d.corre(clic(BARRA) + clic(1, 2) + clic(3, 4)).estado, 0);
    EXPECT_EQ(d.grabado(), "// de antes\n\tcleardevice();\n\tsetcolor(15);\n\tsetfillstyle(0,0);\n\tbar(1,2,3,4);\n")
        << "la primera sesión no dibuja nada y no deja bloque";
}

TEST(Grabacion, SinGrabarNoSeEscribeNada) {
    Sesion s;
    s.escribe("opciones.dat", std::string("\x01\xb8\x01\x01\x00", 5));
    const Resultado r = s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + "fin\n");
    ASSERT_EQ(r.estado, 0);
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir())) {
        const auto n = e.path().filename().string();
        if (n != "opciones.dat" && n != "guion.txt") ++ficheros;
    }
    EXPECT_EQ(ficheros, 0);
}

TEST(Grabacion, UnFicheroQueNoSePuedeAbrirTerminaConEstado2) {
    struct Caso {
        const char* fichero;
        const char* motivo;
    };
    const Caso casos[] = {{"no/existe/f.txt", "no existe la carpeta"}, {".", "es una carpeta"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        Sesion s;
        const Resultado r = s.ejecuta("dibujo", "captura p.png\nfin\n", {"--grabar", c.fichero});
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.errores,
                  std::string("ERROR: no se pudo abrir el fichero de grabación ") + c.fichero + ": " + c.motivo + "\n");
        EXPECT_FALSE(s.existe("p.png")) << "antes del modo gráfico";
    }
}

// Un fichero que se abre pero no admite escritura: un aviso, no uno por
// sentencia, y el dibujo sigue.
TEST(Grabacion, UnaEscrituraFallidaSeAvisaUnaVez) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    Sesion s;
    s.escribe("opciones.dat", std::string("\x01\xb8\x01\x01\x00", 5));
    const Resultado r =
        s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + clic(BARRA) + clic(1, 2) + clic(3, 4) + "captura p.png\nfin\n",
                  {"--grabar", "/dev/full"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "ERROR: no se pudo escribir en el fichero de grabación /dev/full: no queda espacio\n");
    EXPECT_EQ(estado(s.captura("p.png")), "Grabado:bar(1,2,3,4);-->x1=1   y1=2   x2=3   y2=4");
}

// Lo mismo con --registro-sonido: un aviso, no uno por tono, y estado 0.
TEST(Grabacion, UnRegistroDeSonidoQueFallaSeAvisaUnaVez) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    Sesion s;
    s.escribe("opciones.dat", std::string("\x01\xb8\x01\x01\x00", 5));
    const Resultado r = s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + clic(3) + clic(4) + "fin\n",
                                  {"--registro-sonido", "/dev/full"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "ERROR: no se pudo escribir en el registro de sonido /dev/full: no queda espacio\n");
}

}  // namespace
}  // namespace pruebas::lienzo
