// Opciones de arranque y estados de salida, con un programa de verdad.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "apoyo/sesion.h"

namespace {

struct CasoOpcion {
    std::vector<std::string> argumentos;
    int estado;
    // Searched for as a fragment, so a case can give just the option name where the exact wording
    // doesn't matter.
    std::string en_errores;  // texto que debe aparecer en la salida de errores
};

TEST(Arranque, OpcionesMalasDanEstadoDosYUnaLinea) {
    const std::vector<CasoOpcion> casos = {
        {{"--desconocida"}, 2, "opción desconocida «--desconocida»"},
        {{"suelto"}, 2, "argumento inesperado «suelto»"},
        {{"--escala", "0"}, 2, "--escala"},
        {{"--escala", "3x"}, 2, "--escala"},
        {{"--escala"}, 2, "falta el valor de --escala"},
        {{"--escalado", "suave"}, 2, "valor no válido para --escalado: «suave» (entero o nitido)"},
        {{"--guion"}, 2, "falta el valor de --guion"},
        {{"--guion", "no-esta.txt"}, 2, "no se puede leer el guion «no-esta.txt»: no existe"},
        {{"--guion", "/"}, 2, "no se puede leer el guion «/»: es una carpeta"},
        {{"--sin-raton=1"}, 2, "--sin-raton no lleva valor"},
        {{"--registro-sonido", "/no/existe/s.txt"}, 2, "registro de sonido"},
        // Un ESC o un BEL de un argumento no llegan crudos al terminal.
        {{"--x\x1B[2J"}, 2, "opción desconocida «--x\\x1B[2J»"},
        {{"suelto\a"}, 2, "argumento inesperado «suelto\\x07»"},
        {{"--guion", "g\x1B.txt"}, 2, "no se puede leer el guion «g\\x1B.txt»: no existe"},
    };
    for (const CasoOpcion& c : casos) {
        // Names the failing case by its first argument; several cases share it, so the error text
        // printed with each check tells them apart.
        SCOPED_TRACE(c.argumentos.front());
        pruebas::Sesion s;
        const auto r = s.ejecuta_sin_guion("pant", c.argumentos);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_NE(r.errores.find(c.en_errores), std::string::npos) << r.errores;
        // Exactly one newline: neither a missing message nor a second line of usage help is
        // accepted.
        EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
        // Leaves out the final newline, itself a control character. The cast to unsigned matters:
        // where char is signed, the UTF-8 bytes of « or ó would be negative and count as below
        // 0x20.
        EXPECT_TRUE(std::none_of(r.errores.begin(), r.errores.end() - 1,
                                 [](char b) { return static_cast<unsigned char>(b) < 0x20; }))
            << r.errores;
        // Errors go only to the error output, so standard output stays empty.
        EXPECT_EQ(r.salida, "");
    }
}

// Un guion o un user-dirs.dirs que no es un fichero normal no se espera (un
// FIFO sin nadie que escriba) ni se lee sin fin (un enlace a /dev/zero): una
// línea de error y estado 2 al arrancar.
TEST(Arranque, FicherosEspecialesNoSeEsperanNiSeLeenSinFin) {
    struct Caso {
        const char* nombre;
        bool fifo;  // si no, un enlace a /dev/zero
        bool user_dirs;  // si no, el guion
        const char* error;
    };
    const Caso casos[] = {
        {"guion FIFO", true, false, "pant: no se puede leer el guion «especial»: no es un fichero normal\n"},
        {"guion /dev/zero", false, false, "pant: no se puede leer el guion «especial»: no es un fichero normal\n"},
        {"user-dirs.dirs FIFO", true, true, "/casa/.config/user-dirs.dirs»: no es un fichero normal\n"},
        {"user-dirs.dirs /dev/zero", false, true, "/casa/.config/user-dirs.dirs»: no es un fichero normal\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        const std::filesystem::path casa = s.dir() / "casa";
        std::filesystem::create_directories(casa / ".config");
        const std::filesystem::path especial = c.user_dirs ? casa / ".config/user-dirs.dirs" : s.dir() / "especial";
        if (c.fifo)
            ASSERT_EQ(::mkfifo(especial.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/zero", especial);
        s.escribe("g.txt", "fin\n");
        std::vector<std::string> args{"-u", "XDG_CONFIG_HOME", "HOME=" + casa.string(), DIR_BIN "/pant", "--guion",
                                      c.user_dirs ? "g.txt" : "especial"};
        if (c.user_dirs) args.push_back("--carpeta-personal");
        const auto r = s.ejecuta_sin_guion("/usr/bin/env", args);
        EXPECT_EQ(r.estado, 2);
        EXPECT_TRUE(r.errores.ends_with(c.error)) << r.errores;
        EXPECT_FALSE(std::filesystem::exists(casa / "Pintolar"));
    }
}

TEST(Arranque, AyudaYVersion) {
    pruebas::Sesion s;
    auto r = s.ejecuta_sin_guion("pant", {"--ayuda"});
    EXPECT_EQ(r.estado, 0);
    for (const char* o : {"--escala N", "--escalado entero|nitido", "--pantalla-completa", "--guion FICHERO", "--sin-raton",
                          "--registro-sonido FICHERO", "Alt+Intro", "Ctrl+F5", "Ctrl+Z", "Ctrl+Y"})
        EXPECT_NE(r.salida.find(o), std::string::npos) << o;
    r = s.ejecuta_sin_guion("dibujo", {"--help"});
    EXPECT_NE(r.salida.find("--grabar"), std::string::npos);
    r = s.ejecuta_sin_guion("pantalla", {"--version"});
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida, "pantalla 1.0\n");
}

TEST(Arranque, GuionIlegibleNoArrancaElPrograma) {
    pruebas::Sesion s;
    // Only the third line is wrong. The valid capture on the first must leave no file, which shows
    // the script is read in full before the program starts.
    const auto r = s.ejecuta("pant", "captura antes.png\npulsa\nraton 3\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "pant: guion.txt:3: faltan las coordenadas X Y\n");
    EXPECT_FALSE(s.existe("antes.png"));
}

TEST(Arranque, GuionAgotadoYSinRaton) {
    pruebas::Sesion s;
    // The script has no closing fin, so running out of commands ends the program with status 3
    // rather than 0.
    auto r = s.ejecuta("pant", "captura menu.png\n");
    EXPECT_EQ(r.estado, 3);
    EXPECT_EQ(r.errores, "guion agotado\n");
    // La captura no lleva el puntero: el menú con el puntero en (320, 240).
    EXPECT_EQ(s.captura("menu.png").cuenta(318, 238, 330, 256, 15), 0);
    // A missing mouse gives status 1 and its message goes to standard output, unlike the option
    // errors.
    r = s.ejecuta("pant", "", {"--sin-raton"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "No hay ratón detectado");
}

// Una salida que es un FIFO sin nadie que lea no se espera: el error y el
// estado 2 al arrancar (el de --grabar, también en la pantalla, que se cierre
// como se cierre sigue dando 2). Con alguien leyendo, se escribe en él como
// siempre.
TEST(Arranque, SalidasAUnFifoSinLector) {
    for (const std::string opcion : {"--registro-sonido", "--grabar"}) {
        SCOPED_TRACE(opcion);
        pruebas::Sesion s;
        ASSERT_EQ(::mkfifo((s.dir() / "fifo").c_str(), 0644), 0);
        const auto r = s.ejecuta("dibujo", "captura p.png\nfin\n", {opcion, "fifo"});
        EXPECT_EQ(r.estado, 2);
        EXPECT_NE(r.errores.find(": nadie lee de «fifo»\n"), std::string::npos) << r.errores;
        EXPECT_EQ(s.existe("p.png"), opcion == "--grabar");
    }
    pruebas::Sesion s;
    ASSERT_EQ(::mkfifo((s.dir() / "fifo").c_str(), 0644), 0);
    const int lector = ::open((s.dir() / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lector, 0);
    s.escribe("opciones.dat", pruebas::OPCIONES_DE_FABRICA);
    // «Dibujar», «Pixel», un píxel y el botón derecho: el bloque llega entero.
    const auto r = s.ejecuta("dibujo", "clic 319 180\nclic 338 445\nclic 100 100\npulsa derecho\nfin\n",
                             {"--grabar", "fifo"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    char leido[128] = {};
    EXPECT_GT(::read(lector, leido, sizeof leido - 1), 0);
    EXPECT_NE(std::string(leido).find("putpixel(100,100,15);"), std::string::npos) << leido;
    ::close(lector);
}

}  // namespace
