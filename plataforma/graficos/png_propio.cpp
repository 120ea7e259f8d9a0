#include "plataforma/graficos/png_propio.h"

#include <array>
#include <string_view>

#include "plataforma/graficos/deflate.h"

namespace plataforma::graficos {

namespace {

constexpr std::array<std::uint32_t, 256> tabla_crc() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
constexpr auto TABLA_CRC = tabla_crc();

void pon32(std::vector<std::uint8_t>& s, std::uint32_t v) {
    for (int d = 24; d >= 0; d -= 8) s.push_back(static_cast<std::uint8_t>(v >> d));
}

// Un trozo del PNG: largo, tipo, datos y el CRC del tipo y los datos.
void trozo(std::vector<std::uint8_t>& s, std::string_view tipo, const std::vector<std::uint8_t>& datos) {
    pon32(s, static_cast<std::uint32_t>(datos.size()));
    const std::size_t desde = s.size();
    s.insert(s.end(), tipo.begin(), tipo.end());
    s.insert(s.end(), datos.begin(), datos.end());
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = desde; i < s.size(); ++i) c = TABLA_CRC[(c ^ s[i]) & 0xFF] ^ (c >> 8);
    pon32(s, c ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> png_indexado(const Pantalla& p) {
    std::vector<std::uint8_t> s{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> cabecera;
    pon32(cabecera, ANCHO);
    pon32(cabecera, ALTO);
    // 4 bits por píxel, con paleta, sin entrelazar.
    cabecera.insert(cabecera.end(), {4, 3, 0, 0, 0});
    trozo(s, "IHDR", cabecera);
    std::vector<std::uint8_t> paleta;
    for (const Rgb& c : PALETA) paleta.insert(paleta.end(), {c.r, c.g, c.b});
    trozo(s, "PLTE", paleta);
    // Cada fila con el filtro 0 (ninguno, como las de libpng con paleta) y
    // dos píxeles por byte, el de la izquierda en los bits altos.
    std::vector<std::uint8_t> filas;
    filas.reserve(static_cast<std::size_t>(ALTO) * (1 + ANCHO / 2));
    for (int y = 0; y < ALTO; ++y) {
        filas.push_back(0);
        const std::uint8_t* f = p.pixeles.data() + static_cast<std::size_t>(y) * ANCHO;
        for (int x = 0; x < ANCHO; x += 2)
            filas.push_back(static_cast<std::uint8_t>((f[x] & 0x0F) << 4 | (f[x + 1] & 0x0F)));
    }
    trozo(s, "IDAT", comprime_zlib(filas));
    trozo(s, "IEND", {});
    return s;
}

}  // namespace plataforma::graficos
