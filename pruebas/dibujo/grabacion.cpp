// --grabar FICHERO: las sentencias se añaden al fichero, que se crea si falta;
// un fichero que no se puede abrir da una línea de error y el estado 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apoyo/disco.h"
#include "plataforma/cp437.h"
#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

// Las líneas de una pantalla de aviso, leídas donde se centran (una cada 20
// filas, alrededor de la 240).
std::vector<std::string> aviso(const Captura& c, const std::vector<std::string>& lineas) {
    std::vector<std::string> leidas;
    int fila = 240 - 20 * (static_cast<int>(lineas.size()) - 1) / 2;
    for (const std::string& l : lineas) {
        const int letras = static_cast<int>(plataforma::utf8_a_cp437(l).size());
        leidas.push_back(lee_texto(c, 320 - 4 * letras, fila, letras));
        fila += 20;
    }
    return leidas;
}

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
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const Resultado r = s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + "fin\n");
    ASSERT_EQ(r.estado, 0);
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir())) {
        const auto n = e.path().filename().string();
        if (n != "opciones.dat" && n != "guion.txt") ++ficheros;
    }
    EXPECT_EQ(ficheros, 0);
}

// Un fichero que no se puede abrir: una línea de error, el motivo y la ruta en
// la pantalla hasta una tecla (desde el menú no hay terminal), y estado 2.
TEST(Grabacion, UnFicheroQueNoSePuedeAbrirTerminaConEstado2) {
    struct Caso {
        const char* fichero;
        const char* motivo;
    };
    const Caso casos[] = {{"no/existe/f.txt", "no existe la carpeta"}, {".", "es una carpeta"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        Sesion s;
        const Resultado r = s.ejecuta("dibujo", "captura p.png\ntecla x\n", {"--grabar", c.fichero});
        EXPECT_EQ(r.estado, 2);
        const std::string linea = std::string("el fichero de grabación ") + c.fichero + ": " + c.motivo;
        EXPECT_EQ(r.errores, "ERROR: no se pudo abrir " + linea + "\n");
        const std::vector<std::string> lineas{"No se pudo abrir " + linea, "", "Pulse una tecla."};
        EXPECT_EQ(aviso(s.captura("p.png"), lineas), lineas);
    }
}

// Un registro mal escrito, desde el menú: el error en la pantalla (y en la
// salida de errores). Intro lo guarda con un nombre libre de su carpeta, sin
// sustituir nada, y sigue con uno vacío; Esc sale con 2 sin tocar nada; otra
// tecla no hace nada.
TEST(Grabacion, UnRegistroMalEscritoSeGuardaAparteOSeSale) {
    const std::string malo = "\tcleardevice();\n\tsetcolor(3);\n\tbar(1,2,3);\n";
    const std::string error = "fondos.txt:3:11: faltan argumentos: «bar» lleva 4 argumentos";
    for (const bool intro : {true, false}) {
        SCOPED_TRACE(intro ? "Intro" : "Esc");
        Sesion s;
        s.escribe("opciones.dat", std::string("\x00\xb8\x01\x00\x00", 5));
        s.escribe("fondos.txt", malo);
        s.escribe("fondos-dañado-1.txt", "de otro día");
        const std::string dibujo = "clic 319 180\n" + clic(BARRA) + clic(10, 10) + clic(20, 20) + "fin\n";
        const Resultado r = s.ejecuta("dibujo", "captura aviso.png\ntecla x\ntecla " +
                                                    std::string(intro ? "intro\n" + dibujo : "escape\n"),
                                      {"--abrir", "fondos.txt"});
        const std::vector<std::string> lineas{
            "No se puede seguir el dibujo: el fichero está mal escrito.", error, "",
            "Intro: se guarda como fondos-dañado-2.txt y se empieza uno nuevo, vacío.", "Esc: se sale sin tocar nada."};
        EXPECT_EQ(aviso(s.captura("aviso.png"), lineas), lineas);
        EXPECT_EQ(s.lee("fondos-dañado-1.txt"), "de otro día");
        if (intro) {
            EXPECT_EQ(r.estado, 0);
            EXPECT_EQ(r.errores, "dibujo: " + error +
                                     "\ndibujo: el fichero mal escrito queda como fondos-dañado-2.txt; fondos.txt "
                                     "empieza vacío\n");
            EXPECT_EQ(s.lee("fondos-dañado-2.txt"), malo);
            EXPECT_EQ(s.lee("fondos.txt"), "\tcleardevice();\n\tsetcolor(15);\n\tsetfillstyle(0,0);\n\tbar(10,10,20,20);\n");
        } else {
            EXPECT_EQ(r.estado, 2);
            EXPECT_EQ(r.errores, "dibujo: " + error + "\n");
            EXPECT_EQ(s.lee("fondos.txt"), malo);
            EXPECT_FALSE(s.existe("fondos-dañado-2.txt"));
        }
    }
}

// La carpeta de trabajo que no se puede usar, en la pantalla de los programas
// que se arrancan desde el menú, hasta una tecla, y estado 2.
TEST(Grabacion, UnaCarpetaDeTrabajoImposibleSeDiceEnLaPantalla) {
    for (const char* programa : {"dibujo", "pant"}) {
        SCOPED_TRACE(programa);
        Sesion s;
        s.escribe("f", "no soy una carpeta");
        const Resultado r = s.ejecuta(programa, "captura aviso.png\ntecla x\n", {"--carpeta", "f"});
        EXPECT_EQ(r.estado, 2);
        EXPECT_EQ(r.errores, std::string(programa) + ": no se puede usar la carpeta «f»: no es una carpeta\n");
        const std::vector<std::string> lineas{"No se puede usar la carpeta «f»: no es una carpeta", "",
                                              "Pulse una tecla."};
        EXPECT_EQ(aviso(s.captura("aviso.png"), lineas), lineas);
    }
}

// Un fichero que se abre pero no admite escritura: un aviso en la salida de
// errores, no uno por sentencia, el aviso en la línea de estado en lugar del
// eco, y al salir cuántas sentencias se perdieron y el estado 4.
TEST(Grabacion, LoQueNoSePuedeEscribirSeAvisaYTerminaConEstado4) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const Resultado r =
        s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + clic(BARRA) + clic(1, 2) + clic(3, 4) + "captura p.png\nfin\n",
                  {"--grabar", "/dev/full"});
    EXPECT_EQ(r.estado, 4);
    EXPECT_EQ(r.errores,
              "ERROR: no se pudo escribir en el fichero de grabación /dev/full: no queda espacio\n"
              "ERROR: no se pudieron grabar 5 sentencias en el fichero de grabación /dev/full: no queda espacio\n");
    EXPECT_EQ(lee_texto(s.captura("p.png"), 0, 474, 79, AMARILLO), "No se pudo grabar: disco lleno");
}

// Un registro en uso por otro Pintolar (aquí, la prueba con su cerrojo) no se
// toca, llegue el segundo por el mismo nombre, por un enlace o por otra ruta:
// pantalla de aviso hasta una tecla y estado 5.
TEST(Grabacion, UnRegistroAbiertoEnOtroPintolarNoSeToca) {
    struct Caso {
        const char* opcion;
        const char* fichero;
    };
    const Caso casos[] = {{"--abrir", "fondos.txt"}, {"--abrir", "enlace.txt"}, {"--grabar", "sub/../fondos.txt"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        Sesion s;
        const std::string antes = "\tcleardevice();\n\tbar(1,2,3,4);\n";
        s.escribe("fondos.txt", antes);
        std::filesystem::create_directory(s.dir() / "sub");
        std::filesystem::create_symlink("fondos.txt", s.dir() / "enlace.txt");
        const int fd = ::open((s.dir() / "fondos.txt").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const Resultado r = s.ejecuta("dibujo", "captura aviso.png\ntecla x\n", {c.opcion, c.fichero});
        ::close(fd);
        EXPECT_EQ(r.estado, 5);
        EXPECT_EQ(r.errores, std::string("dibujo: ") + c.fichero + " ya está abierto en otra ventana de Pintolar\n");
        EXPECT_EQ(s.lee("fondos.txt"), antes);
        const std::vector<std::string> lineas{std::string(c.fichero) + " ya está abierto en otra ventana de Pintolar.",
                                              "Pulse una tecla."};
        EXPECT_EQ(aviso(s.captura("aviso.png"), lineas), lineas);
    }
}

// Un dispositivo no es el registro de nadie: dos a la vez sobre /dev/null.
TEST(Grabacion, DevNullNoTieneCerrojo) {
    Sesion s;
    s.escribe("opciones.dat", std::string("\x01\xb8\x01\x01\x00", 5));
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const Resultado r = s.ejecuta("dibujo", "clic 319 180\n" + clic(BARRA) + clic(1, 2) + clic(3, 4) + "fin\n",
                                  {"--grabar", "/dev/null"});
    ::close(fd);
    EXPECT_EQ(r.estado, 0) << r.errores;
}

// Con el disco lleno cada añadido llega entero o nada, y uno que cabría no
// adelanta a otro que espera: el fichero queda como estaba, se lee entero, y
// al salir se dice cuántas sentencias no llegaron. Con sitio otra vez, se
// sigue el mismo dibujo.
TEST(Grabacion, ConElDiscoLlenoNoQuedaMediaSentenciaNiSeAdelantaOtra) {
    Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto disco = s.dir() / "disco";
    std::filesystem::create_directory(disco);
    if (const std::string e = monta_disco_pequeno(disco, 64); !e.empty())
        GTEST_SKIP() << "no se puede montar un tmpfs pequeño (" << e << "): hace falta ser root";
    // Un bloque que deja 20 bytes libres en la última página del fichero; el
    // resto del disco, lleno.
    std::string antes = "\tcleardevice();\n\tsetfillstyle(1,4);\n\tbar(10,10,100,100);\n//";
    antes += std::string(4096 - 20 - antes.size() - 1, '-') + "\n";
    s.escribe("disco/fondos.txt", antes);
    llena_disco(disco / "relleno");

    const std::string guion = "clic 319 180\n" + clic(BARRA) + clic(200, 200) + clic(300, 300) + clic(3) +
                              "captura lleno.png\n" + clic(SALIR) + "clic 319 300\n";
    const Resultado r = s.ejecuta("dibujo", guion, {"--abrir", "disco/fondos.txt"});
    EXPECT_EQ(r.estado, 4);
    EXPECT_EQ(r.errores,
              "ERROR: no se pudo escribir en el fichero de grabación disco/fondos.txt: no queda espacio\n"
              "ERROR: no se pudieron grabar 3 sentencias en el fichero de grabación disco/fondos.txt: no queda espacio\n");
    EXPECT_EQ(s.lee("disco/fondos.txt"), antes) << "ni media sentencia, ni el setcolor(3), que cabía";
    EXPECT_EQ(lee_texto(s.captura("lleno.png"), 0, 474, 79, AMARILLO), "No se pudo grabar: disco lleno");

    std::filesystem::remove(disco / "relleno");
    const Resultado otra = s.ejecuta("dibujo", "clic 319 180\n" + clic(BARRA) + clic(20, 20) + clic(30, 30) + "fin\n",
                                     {"--abrir", "disco/fondos.txt"});
    EXPECT_EQ(otra.estado, 0) << otra.errores;
    EXPECT_EQ(s.lee("disco/fondos.txt"), antes + "\tsetcolor(15);\n\tbar(20,20,30,30);\n");
}

// Lo mismo con --registro-sonido: un aviso, no uno por tono, y estado 0.
TEST(Grabacion, UnRegistroDeSonidoQueFallaSeAvisaUnaVez) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const Resultado r = s.ejecuta("dibujo", "clic 319 180\n" + clic(2) + clic(3) + clic(4) + "fin\n",
                                  {"--registro-sonido", "/dev/full"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "ERROR: no se pudo escribir en el registro de sonido /dev/full: no queda espacio\n");
}

}  // namespace
}  // namespace pruebas::lienzo
