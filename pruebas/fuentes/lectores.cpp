// Los lectores de PSF y de Hershey aceptan los ficheros del sistema y
// rechazan limpiamente los dañados.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "comun_pruebas.h"
#include "plataforma/fuentes/fuentes.h"
#include "plataforma/fuentes/hershey.h"
#include "plataforma/fuentes/psf.h"
#include "plataforma/fuentes/trazadas.h"

using namespace plataforma::fuentes;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Converting char to uint8_t wraps modulo 256, so bytes above 0x7F keep their value even where
// char is signed.
Bytes de(const std::string& s) { return Bytes(s.begin(), s.end()); }

// If gzip or the font is absent the result is an empty vector, which the reader rejects like any
// other bad input.
Bytes consola(const char* nombre) {
    return de(pruebas_fuentes::salida_de(std::string("gzip -dc /usr/share/consolefonts/") + nombre));
}

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// vector.
Bytes fichero(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Stores v with the least significant byte first, so 32 becomes 20 00 00 00 in hex. The four bytes
// from i must already exist, as nothing here grows the buffer.
void pon32(Bytes& b, std::size_t i, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

// PSF2 de dos glifos de 8x2: el 0 es "A", el 1 es "ñ" y la secuencia "x" + tilde.
Bytes psf2() {
    // The fields not written below stay at zero, among them the version at offset 4, which a later
    // case changes to 1 to have it rejected.
    Bytes b(32, 0);
    const std::uint8_t magia[] = {0x72, 0xB5, 0x4A, 0x86};
    std::copy(std::begin(magia), std::end(magia), b.begin());
    pon32(b, 8, 32);  // cabecera
    pon32(b, 12, 1);  // con tabla Unicode
    pon32(b, 16, 2);  // glifos
    pon32(b, 20, 2);  // bytes por glifo
    pon32(b, 24, 2);  // alto
    pon32(b, 28, 8);  // ancho
    // Two rows per glyph, at offsets 32 to 35: glyph 0 is 0x18, 0x24 and glyph 1 is 0x81, 0x42.
    for (std::uint8_t v : {0x18, 0x24, 0x81, 0x42}) b.push_back(v);
    // The table fills offsets 36 to 44. 0xFF closes the entry of each glyph, and 0xFE opens a
    // sequence of several characters, which does not make its first one searchable alone.
    for (std::uint8_t v : {0x41, 0xFF, 0xC3, 0xB1, 0xFE, 0x78, 0xCC, 0x83, 0xFF}) b.push_back(v);
    return b;
}

// A rejection only counts if the reader also explains it, so a silent failure makes the test fail
// too.
bool rechaza_psf(const Bytes& b) {
    std::string motivo;
    const bool malo = !lee_psf(b, &motivo);
    return malo && !motivo.empty();
}

TEST(Psf, LeeLasFuentesDeLaConsola) {
    struct Caso { const char* nombre; int alto; };
    for (const auto c : {Caso{"Uni2-VGA8.psf.gz", 8}, Caso{"Uni2-VGA16.psf.gz", 16}}) {
        const auto f = lee_psf(consola(c.nombre));
        ASSERT_TRUE(f) << c.nombre;
        EXPECT_EQ(f->ancho, 8);
        EXPECT_EQ(f->alto, c.alto);
        EXPECT_EQ(f->numero, 512);
        // The position of a glyph in the file need not be its character code, so it is looked up
        // in the Unicode table before comparing its rows with the built-in font.
        const int a = f->busca(U'A');
        ASSERT_GE(a, 0);
        const auto filas = f->glifo(a);
        if (c.alto == 8) EXPECT_TRUE(std::equal(filas.begin(), filas.end(), glifo8('A').begin()));
        else EXPECT_TRUE(std::equal(filas.begin(), filas.end(), glifo16('A').begin()));
    }
}

TEST(Psf, LeeLaVersion2ConSuTabla) {
    const auto f = lee_psf(psf2());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->numero, 2);
    EXPECT_EQ(f->busca(U'A'), 0);
    EXPECT_EQ(f->busca(U'ñ'), 1);
    EXPECT_EQ(f->busca(U'x'), -1);  // sólo aparece en una secuencia
    EXPECT_EQ(f->glifo(1)[1], 0x42);
}

TEST(Psf, RechazaFicherosDanados) {
    // Each call damages a fresh copy, so every case has a single fault.
    auto con = [](auto cambio) { Bytes b = psf2(); cambio(b); return b; };
    const Bytes psf1 = consola("Uni2-VGA8.psf.gz");
    // The faults sit at known offsets. A width of 8 with 2 rows needs 2 bytes per glyph, so 3
    // contradicts it; 0xFFFFFFFF glyphs of 2 bytes exceed 32 bits; and offset 39 is the second
    // byte of "ñ", where 0x41 cannot continue a UTF-8 character.
    const std::vector<std::pair<const char*, Bytes>> casos = {
        {"vacío", {}},
        {"texto", de("hola, no soy una fuente")},
        {"PSF1 de modo desconocido", [&] { Bytes b = psf1; b[2] = 0x09; return b; }()},
        {"PSF1 de altura 0", [&] { Bytes b = psf1; b[3] = 0; return b; }()},
        {"PSF2 de otra versión", con([](Bytes& b) { pon32(b, 4, 1); })},
        {"PSF2 con la cabecera más larga que el fichero", con([](Bytes& b) { pon32(b, 8, 4096); })},
        {"PSF2 de ancho 0", con([](Bytes& b) { pon32(b, 28, 0); })},
        {"PSF2 de tamaño de glifo incoherente", con([](Bytes& b) { pon32(b, 20, 3); })},
        {"PSF2 con una cantidad enorme de glifos", con([](Bytes& b) { pon32(b, 16, 0xFFFFFFFF); })},
        {"PSF2 con UTF-8 roto en la tabla", con([](Bytes& b) { b[39] = 0x41; })},
    };
    for (const auto& [nombre, b] : casos) EXPECT_TRUE(rechaza_psf(b)) << nombre;
    // Cualquier corte deja un fichero incompleto.
    for (const Bytes* entero : {&psf1}) {
        // Steps of 7 keep the number of readings down on the large file. The complete length is
        // never tried, because it would be accepted.
        for (std::size_t n = 0; n < entero->size(); n += 7)
            ASSERT_TRUE(rechaza_psf(Bytes(entero->begin(), entero->begin() + static_cast<std::ptrdiff_t>(n)))) << n;
    }
    const Bytes p2 = psf2();
    // The small file is cut at every length from 0 to 44. The last cut lacks only the final 0xFF,
    // so even that terminator is required.
    for (std::size_t n = 0; n < p2.size(); ++n)
        EXPECT_TRUE(rechaza_psf(Bytes(p2.begin(), p2.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
}

// Compares margins, strokes and points exactly. Sizes are checked at each level before indexing,
// so fonts of different shape return false without reading out of range.
bool iguales(const FuenteHershey& a, const FuenteHershey& b) {
    if (a.glifos.size() != b.glifos.size()) return false;
    for (std::size_t i = 0; i < a.glifos.size(); ++i) {
        const auto &x = a.glifos[i], &y = b.glifos[i];
        if (x.izquierda != y.izquierda || x.derecha != y.derecha || x.trazos.size() != y.trazos.size()) return false;
        for (std::size_t t = 0; t < x.trazos.size(); ++t) {
            if (x.trazos[t].size() != y.trazos[t].size()) return false;
            for (std::size_t p = 0; p < x.trazos[t].size(); ++p)
                if (x.trazos[t][p].x != y.trazos[t][p].x || x.trazos[t][p].y != y.trazos[t][p].y) return false;
        }
    }
    return true;
}

// The final slash is needed because file names are appended directly.
const std::string DIR_HERSHEY = "/usr/share/hershey-fonts/";

TEST(Hershey, LeeLasColeccionesDelSistema) {
    for (const char* nombre : {"gothiceng.jhf", "futural.jhf", "rowmans.jhf"}) {
        const auto f = lee_hershey(fichero(DIR_HERSHEY + nombre));
        ASSERT_TRUE(f) << nombre;
        // The 96 glyphs start at the space, code 32, so a character is found at its code minus 32:
        // 'A' is at 33 and 'H' at 40.
        ASSERT_EQ(f->glifos.size(), 96u) << nombre;
        EXPECT_TRUE(f->glifos[0].trazos.empty()) << "el espacio no tiene trazos";
        // Coordinates are letters measured from 'R', so the margins "JZ" mean -8 and 8.
        EXPECT_EQ(f->glifos[0].izquierda, -8);
        EXPECT_EQ(f->glifos[0].derecha, 8);
        EXPECT_FALSE(f->glifos['A' - 32].trazos.empty()) << nombre;
    }
    // "H" de la sencilla: dos verticales y el travesaño.
    const auto f = lee_hershey(fichero(DIR_HERSHEY + "futural.jhf"));
    // Dereferenced without a check because the loop above has already asserted that this same file
    // loads.
    const auto& h = f->glifos['H' - 32];
    ASSERT_EQ(h.trazos.size(), 3u);
    EXPECT_EQ(h.trazos[0].front().y, -12);
    EXPECT_EQ(h.trazos[0].back().y, 9);
}

TEST(Hershey, GlifosPartidosEnVariasLineasYFinesDeLineaDeDos) {
    const Bytes bytes = fichero(DIR_HERSHEY + "gothiceng.jhf");
    const std::string entero(bytes.begin(), bytes.end());
    // Cada línea larga partida cada 72 columnas, como en las copias antiguas.
    std::string partido, crlf;
    std::size_t columna = 0;
    for (const char c : entero) {
        if (c == '\n') {
            partido += '\n';
            crlf += "\r\n";
            columna = 0;
            continue;
        }
        // The column is not reset after a cut, so breaks fall before characters 72, 144 and so on
        // of the original line. A line of exactly 72 is left whole, since its newline is handled
        // first.
        if (columna > 0 && columna % 72 == 0) partido += '\n';
        partido += c;
        crlf += c;
        ++columna;
    }
    // The extra line ends after the CRLF copy check that trailing blank lines do not count as
    // glyphs.
    const auto a = lee_hershey(de(entero)), b = lee_hershey(de(partido)), c = lee_hershey(de(crlf + "\r\n\r\n"));
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(iguales(*a, *b));
    EXPECT_TRUE(iguales(*a, *c));
}

TEST(Hershey, RechazaFicherosDanados) {
    const auto bytes = fichero(DIR_HERSHEY + "futural.jhf");
    const std::string bueno(bytes.begin(), bytes.end());
    // Start of the third line, found just after the second newline. Within it, offsets 0 to 4 hold
    // the number, 5 to 7 the count, 8 and 9 the margins, and the coordinate pairs follow from 10.
    const std::size_t linea3 = bueno.find('\n', bueno.find('\n') + 1) + 1;
    // Works on a copy, and each replacement used below is as long as what it replaces, so the
    // remaining fields keep their columns.
    auto cambia = [&](std::size_t desde, std::size_t n, const std::string& por) {
        return std::string(bueno).replace(desde, n, por);
    };
    // The count includes the margin pair, so zero is impossible, and a count of 2 leaves pairs
    // over on that line. "ZJ" puts the left margin at 8 and the right one at -8.
    const std::vector<std::pair<const char*, std::string>> casos = {
        {"vacío", ""},
        {"texto", "basura\n"},
        {"sólo diez glifos", bueno.substr(0, [&] { std::size_t p = 0; for (int i = 0; i < 10; ++i) p = bueno.find('\n', p) + 1; return p; }())},
        {"cortado en un glifo", bueno.substr(0, bueno.size() - 20)},
        {"número ilegible", cambia(linea3, 5, "12a45")},
        {"cantidad ilegible", cambia(linea3 + 5, 3, " x9")},
        {"cantidad cero", cambia(linea3 + 5, 3, "  0")},
        {"márgenes cruzados", cambia(linea3 + 8, 2, "ZJ")},
        {"coordenada de control", cambia(linea3 + 12, 1, "\x01")},
        {"coordenada no ASCII", cambia(linea3 + 12, 1, "\xC3")},
        {"pares de más", cambia(linea3 + 5, 3, "  2")},
    };
    for (const auto& [nombre, texto] : casos) {
        std::string motivo;
        EXPECT_FALSE(lee_hershey(de(texto), &motivo)) << nombre;
        EXPECT_FALSE(motivo.empty()) << nombre;
    }
}

TEST(Hershey, BytesAlterados) {
    // Ningún cambio de bytes hace fallar al lector ni a la composición de la página.
    const Bytes bueno = fichero(DIR_HERSHEY + "gothiceng.jhf");
    // The fixed seed gives the same alterations on every run, so a failure can be repeated.
    std::mt19937 azar(437);
    int aceptados = 0;
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        Bytes b = bueno;
        // Cycles from 1 to 8 alterations per round. It is an upper limit, since two may hit the
        // same byte or write the value already there.
        const int cambios = 1 + vuelta % 8;
        for (int k = 0; k < cambios; ++k) b[azar() % b.size()] = static_cast<std::uint8_t>(azar());
        if (const auto f = lee_hershey(b)) {
            ++aceptados;
            const auto t = compone(*f);
            EXPECT_LE(t.arriba, t.abajo);
        }
    }
    // Without at least one accepted file the check on the composed font would never have run, and
    // the test would pass without proving anything about it.
    EXPECT_GT(aceptados, 0);
}

}  // namespace
