/*
 * Runs shell commands for the installation tests and checks that the programs in a given directory
 * find their help file. For each program in a table, the check opens the help under several
 * preparations of the working folder and compares the resulting screen captures. The run with no
 * working folder is the reference for the others. Each run has its own session, so no files pass
 * from one to the next.
 */
#include "instalado.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

#include "apoyo/sesion.h"

namespace instalado {

namespace fs = std::filesystem;

// The caller quotes the arguments, since the line goes to a shell. Output is read to the end
// before pclose, so a long one can't block the command on a full pipe.
Orden ejecuta(const std::string& linea) {
    Orden o;
    std::FILE* p = ::popen((linea + " 2>&1").c_str(), "r");
    if (!p) return o;
    std::array<char, 4096> bloque{};
    std::size_t n = 0;
    while ((n = std::fread(bloque.data(), 1, bloque.size(), p)) > 0) o.salida.append(bloque.data(), n);
    const int st = ::pclose(p);
    // A shell ended by a signal has no exit code; 128 keeps it from looking like success.
    o.estado = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
    return o;
}

// A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string comillas(const std::string& s) {
    std::string r = "'";
    for (const char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

namespace {

struct Programa {
    const char* nombre;
    const char* dato;
    const char* guion;  // abre la ayuda y la captura en ayuda.png
    bool muestra_texto; // pantalla lee el fichero pero no lo enseña
};
// dibujo empieza sin opciones.dat: la primera tecla es la del aviso.
constexpr std::array<Programa, 3> PROGRAMAS{{
    {"dibujo", "Ayuda.dat", "tecla x\nclic 319 220\ncaptura ayuda.png\nfin\n", true},
    {"pant", "AYUDA.HLP", "clic 300 215\ncaptura ayuda.png\nfin\n", true},
    {"pantalla", "AYUDA.HLP", "clic 300 215\ncaptura ayuda.png\nfin\n", false},
}};

enum class Dato { ninguno, copia, propio, carpeta };

// La ayuda vista con la carpeta de trabajo "trabajo" preparada así.
std::vector<std::uint8_t> ayuda(const fs::path& bin, const Programa& p, Dato d) {
    pruebas::Sesion s;
    const fs::path trabajo = s.dir() / "trabajo";
    // With Dato::ninguno the folder is left for the program to create.
    if (d != Dato::ninguno) fs::create_directory(trabajo);
    if (d == Dato::copia) fs::copy_file(fs::path(DIR_BIN) / p.dato, trabajo / p.dato);
    if (d == Dato::propio) s.escribe(std::string("trabajo/") + p.dato, "Una ayuda propia\r\n");
    if (d == Dato::carpeta) fs::create_directory(trabajo / p.dato);
    s.escribe("guion.txt", p.guion);
    const auto r = s.ejecuta_sin_guion((bin / p.nombre).string(),
                                       {"--carpeta", "trabajo", "--guion", (s.dir() / "guion.txt").string()});
    EXPECT_EQ(r.estado, 0) << p.nombre << ": " << r.errores;
    // The std::string makes this compare text; two const char* would compare addresses.
    if (p.nombre == std::string("dibujo")) {
        EXPECT_TRUE(fs::exists(trabajo / "opciones.dat"));
        EXPECT_FALSE(fs::exists(bin / "opciones.dat"));
        EXPECT_FALSE(fs::exists(bin / "../share/pintolar/opciones.dat"));
    }
    return s.captura("trabajo/ayuda.png").colores;
}

}  // namespace

void comprueba_programas(const fs::path& bin) {
    for (const Programa& p : PROGRAMAS) {
        SCOPED_TRACE(p.nombre);
        const auto instalada = ayuda(bin, p, Dato::ninguno);
        EXPECT_EQ(instalada, ayuda(bin, p, Dato::copia)) << "la ayuda no es la del fichero instalado";
        // Rules out that the two equal captures above both show the error screen.
        EXPECT_NE(instalada, ayuda(bin, p, Dato::carpeta)) << "sin fichero legible debe salir el error";
        if (p.muestra_texto) {
            EXPECT_NE(instalada, ayuda(bin, p, Dato::propio)) << "el fichero de la carpeta de trabajo debe ganar";
        }
    }
}

}  // namespace instalado
