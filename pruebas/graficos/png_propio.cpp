// El PNG indexado sin libpng de la versión para el navegador: se lee con
// libpng y zlib como los mismos colores, y no ocupa mucho más que el suyo.
#include "plataforma/graficos/png_propio.h"

#include <zlib.h>

#include <fstream>
#include <random>
#include <unistd.h>

#include "apoyo/sesion.h"
#include "lienzo.h"
#include "plataforma/graficos/deflate.h"
#include "plataforma/graficos/png.h"

namespace pruebas::graficos {
namespace {

namespace fs = std::filesystem;

// Checks the project's own zlib compressor and indexed PNG writer by using zlib and libpng as
// independent readers. The first test sends byte vectors through comprime_zlib and back through
// infla. The second draws one screen, saves it with escribe_png and from the bytes of
// png_indexado, and compares the decoded captures with it. When decompression fails, infla returns
// the single byte 0xEE, which equals none of the inputs, so the failure shows as a mismatch.
std::vector<std::uint8_t> infla(const std::vector<std::uint8_t>& z, std::size_t esperado) {
    // The spare byte keeps the buffer non-empty for empty input and lets output one byte too long
    // show up as a wrong size.
    std::vector<std::uint8_t> r(esperado + 1);
    uLongf n = r.size();
    if (uncompress(r.data(), &n, z.data(), z.size()) != Z_OK) return {0xEE};
    r.resize(n);
    return r;
}

TEST(Deflate, ZlibLoDevuelveTalCual) {
    std::mt19937 azar(7);
    // 70000 bytes of noise exceed the 65535 that one stored deflate block can hold; the fixed seed
    // repeats the same noise on each run.
    std::vector<std::uint8_t> ruido(70000), trama(200000), texto;
    for (auto& b : ruido) b = static_cast<std::uint8_t>(azar());
    // Runs of 17 equal bytes alternate with 20 changing ones: i = 19 gives 4, i = 20 to 36 give
    // 0x11, and i = 37 restarts with 37 % 5 = 2.
    for (std::size_t i = 0; i < trama.size(); ++i) trama[i] = static_cast<std::uint8_t>((i % 37) < 20 ? i % 5 : 0x11);
    for (int i = 0; i < 3000; ++i) texto.insert(texto.end(), {'b', 'a', 'r', '(', static_cast<std::uint8_t>('0' + i % 10), ')'});
    const std::vector<std::vector<std::uint8_t>> casos{
        {}, {42}, {1, 2}, std::vector<std::uint8_t>(100000, 0), ruido, trama, texto,
    };
    for (const auto& c : casos) {
        const auto z = plataforma::graficos::comprime_zlib(c);
        EXPECT_EQ(infla(z, c.size()), c) << "con " << c.size() << " bytes";
    }
    // Lo repetido se comprime: 100000 ceros en unos cientos de bytes.
    EXPECT_LT(plataforma::graficos::comprime_zlib(casos[3]).size(), 400u);
}

class PngPropio : public LienzoConCarpeta {};

TEST_F(PngPropio, MismosColoresQueLaCapturaYTamanoParecido) {
    fondo_variado();
    for (int i = 0; i < 12; ++i) {
        setfillstyle(i, 15 - i);
        bar(20 + 50 * i, 100, 60 + 50 * i, 300 + 10 * i);
        setcolor(i + 2);
        circle(320, 240, 20 + 15 * i);
    }
    const fs::path libpng = dir_ / "libpng.png", propio = dir_ / "propio.png";
    ASSERT_TRUE(plataforma::graficos::escribe_png(plataforma::pantalla(), libpng));
    const auto bytes = plataforma::graficos::png_indexado(plataforma::pantalla());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // lee_captura opens it.
    std::ofstream(propio, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    Captura a, b;
    ASSERT_TRUE(lee_captura(libpng, a));
    ASSERT_TRUE(lee_captura(propio, b));
    EXPECT_EQ(b.colores, copia_pantalla());
    EXPECT_EQ(b.colores, a.colores);
    EXPECT_LE(static_cast<double>(bytes.size()), 1.5 * static_cast<double>(fs::file_size(libpng)))
        << bytes.size() << " frente a " << fs::file_size(libpng);
}

}  // namespace
}  // namespace pruebas::graficos
