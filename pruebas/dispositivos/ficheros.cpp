// Lectura de ficheros como en DOS: modo texto, modo sin traducir y lo que no
// es un fichero normal.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo/sesion.h"
#include "comun/ficheros.h"

namespace {

// c is an int so that a 0xFF byte stays distinct from EOF. The loop ends alike at the end of the
// file and on a read error, so callers need feof and ferror to tell them apart.
std::string LeeTodo(std::FILE* f) {
    std::string s;
    for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
    return s;
}

TEST(Ficheros, ModoTextoYSinTraducir) {
    struct Caso {
        const char* nombre;
        std::string bytes, texto, binario;
    };
    // The letters fill offsets 0 to 4094, the CR takes 4095 and the LF 4096, so the pair becomes
    // one newline only if the CR is remembered from one block to the next.
    const std::string largo(4095, 'a');  // el CR cae al final del primer bloque leído
    // The Ctrl-Z literals are split after \x1A because c and d are hex digits and would otherwise
    // be taken into the escape.
    const std::vector<Caso> casos{
        {"CR LF es un salto", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"CR suelto se queda", "a\rb\r", "a\rb\r", "a\rb\r"},
        {"Ctrl-Z acaba el fichero", "ab\x1A" "cd", "ab", "ab\x1A" "cd"},
        {"CR LF partido entre bloques", largo + "\r\nz", largo + "\nz", largo + "\r\nz"},
        {"vacío", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        s.escribe("f", c.bytes);
        const std::string ruta = (s.dir() / "f").string();
        for (const char* modo : {"rt", "r", "rb"}) {
            std::FILE* f = dosfopen(ruta.c_str(), modo);
            ASSERT_NE(f, nullptr) << modo;
            EXPECT_EQ(LeeTodo(f), std::string(modo) == "rb" ? c.binario : c.texto) << modo;
            EXPECT_TRUE(std::feof(f));
            EXPECT_FALSE(std::ferror(f));
            std::fclose(f);
        }
    }
}

TEST(Ficheros, TextoVuelveAlPrincipio) {
    pruebas::Sesion s;
    s.escribe("f", "x\r\ny\x1Az");
    std::FILE* f = dosfopen((s.dir() / "f").c_str(), "rt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(LeeTodo(f), "x\ny");
    // The first read ended at Ctrl-Z, so the seek must undo that end of file as well as move back,
    // or the second read would come out empty.
    EXPECT_EQ(std::fseek(f, 0, SEEK_SET), 0);
    EXPECT_EQ(LeeTodo(f), "x\ny");
    std::fclose(f);
}

TEST(Ficheros, SoloFicherosNormales) {
    pruebas::Sesion s;
    const std::string carpeta = s.dir().string();
    const std::string fifo = (s.dir() / "tubo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Caso {
        std::string ruta;
        const char* modo;
        int error;
    };
    const std::vector<Caso> casos{
        {carpeta, "rt", EISDIR},
        {fifo, "rt", EINVAL},  // no se queda esperando a quien escriba
        {fifo, "rb", EINVAL},
        {(s.dir() / "no-existe").string(), "rt", ENOENT},
        {carpeta, "w", EINVAL},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta + " " + c.modo);
        // Clearing errno keeps a value left by the previous case from satisfying the check below.
        errno = 0;
        EXPECT_EQ(dosfopen(c.ruta.c_str(), c.modo), nullptr);
        EXPECT_EQ(errno, c.error);
    }
}

}  // namespace
