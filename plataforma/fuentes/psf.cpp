/*
 * Decodes a PSF console font, version 1 or 2, into one block of glyph bitmaps and a list of
 * character-to-glyph pairs. lee_psf recognises the version by the first bytes, reduces both
 * headers to the same fields, copies the bitmaps and hands what follows to the table reader of
 * that version. Sizes are checked before the bitmaps are copied, and a failure at any stage
 * discards the partly filled font. Once loaded, busca turns a character into a glyph number and
 * glifo turns that number into its rows.
 */
#include "plataforma/fuentes/psf.h"

#include <cstddef>

namespace plataforma::fuentes {

namespace {

// Little-endian; the caller must have checked that i + 4 bytes exist. The top byte is widened to
// unsigned first, because as an int 0x80 or more would reach the sign bit.
std::uint32_t lee32(std::span<const std::uint8_t> b, std::size_t i) {
    return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}

std::optional<FuentePsf> falla(std::string* motivo, const char* texto) {
    if (motivo) *motivo = texto;
    return std::nullopt;
}

// Tabla de la versión 1: por glifo, unidades de 16 bits hasta 0xFFFF; tras
// 0xFFFE vienen secuencias combinadas, que no sirven para un carácter suelto.
bool tabla_psf1(std::span<const std::uint8_t> b, std::size_t i, FuentePsf& f) {
    for (int g = 0; g < f.numero; ++g) {
        bool secuencia = false;
        for (;;) {
            if (i + 2 > b.size()) return false;
            const unsigned u = b[i] | (b[i + 1] << 8);
            i += 2;
            if (u == 0xFFFF) break;
            // The flag lasts until 0xFFFF, so later units of this glyph are read but not stored.
            if (u == 0xFFFE) secuencia = true;
            else if (!secuencia) f.unicode.emplace_back(static_cast<char32_t>(u), g);
        }
    }
    return true;
}

// Tabla de la versión 2: por glifo, caracteres UTF-8 hasta 0xFF; 0xFE abre secuencias.
bool tabla_psf2(std::span<const std::uint8_t> b, std::size_t i, FuentePsf& f) {
    for (int g = 0; g < f.numero; ++g) {
        bool secuencia = false;
        for (;;) {
            if (i >= b.size()) return false;
            const std::uint8_t c = b[i];
            // Neither 0xFF nor 0xFE can occur in UTF-8, so both markers are unambiguous.
            if (c == 0xFF) { ++i; break; }
            if (c == 0xFE) { secuencia = true; ++i; continue; }
            // The lead byte tells how many continuation bytes follow: 0xC3 0xA9 gives resto 1,
            // starts u at 3 and ends at 0xE9.
            const int resto = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
            if (resto < 0 || i + 1 + static_cast<std::size_t>(resto) > b.size()) return false;
            char32_t u = resto == 0 ? c : resto == 1 ? (c & 0x1F) : resto == 2 ? (c & 0x0F) : (c & 0x07);
            for (int k = 1; k <= resto; ++k) {
                const std::uint8_t s = b[i + static_cast<std::size_t>(k)];
                if ((s >> 6) != 0x2) return false;
                u = (u << 6) | (s & 0x3F);
            }
            i += 1 + static_cast<std::size_t>(resto);
            if (!secuencia) f.unicode.emplace_back(u, g);
        }
    }
    return true;
}

}  // namespace

// n must lie in 0..numero - 1. The span points into mapas, so it is valid only while the font
// keeps them.
std::span<const std::uint8_t> FuentePsf::glifo(int n) const {
    const auto tam = static_cast<std::size_t>(alto * bytes_fila);
    return std::span<const std::uint8_t>(mapas).subspan(static_cast<std::size_t>(n) * tam, tam);
}

// Linear search; if a character is listed twice, the first entry in the file wins.
int FuentePsf::busca(char32_t c) const {
    for (const auto& [u, g] : unicode)
        if (u == c) return g;
    return -1;
}

std::optional<FuentePsf> lee_psf(std::span<const std::uint8_t> b, std::string* motivo) {
    FuentePsf f;
    std::size_t datos = 0;
    bool con_tabla = false;
    bool version2 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        const std::uint8_t modo = b[2];
        if (modo > 0x07) return falla(motivo, "modo PSF1 desconocido");
        f.numero = (modo & 0x01) ? 512 : 256;
        f.alto = b[3];
        f.ancho = 8;
        con_tabla = (modo & 0x06) != 0;
        datos = 4;
    } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
        version2 = true;
        const std::uint32_t cabecera = lee32(b, 8), banderas = lee32(b, 12), numero = lee32(b, 16);
        const std::uint32_t tam = lee32(b, 20), alto = lee32(b, 24), ancho = lee32(b, 28);
        if (lee32(b, 4) != 0) return falla(motivo, "versión PSF2 desconocida");
        // The upper bound also keeps b.size() - datos below from wrapping.
        if (cabecera < 32 || cabecera > b.size()) return falla(motivo, "cabecera PSF2 dañada");
        if (ancho == 0 || ancho > 64 || alto == 0 || alto > 64) return falla(motivo, "tamaño de glifo imposible");
        if (numero == 0 || numero > 65536) return falla(motivo, "número de glifos imposible");
        // Rows take whole bytes: 12 by 24 pixels needs 2 * 24 = 48.
        if (tam != ((ancho + 7) / 8) * alto) return falla(motivo, "tamaño de glifo incoherente");
        f.numero = static_cast<int>(numero);
        f.alto = static_cast<int>(alto);
        f.ancho = static_cast<int>(ancho);
        con_tabla = (banderas & 0x01) != 0;
        datos = cabecera;
    } else {
        return falla(motivo, "no es un fichero PSF");
    }
    // Only version 1 can get here with height 0.
    if (f.alto == 0) return falla(motivo, "glifos de altura 0");
    f.bytes_fila = (f.ancho + 7) / 8;
    const std::size_t tam_mapas = static_cast<std::size_t>(f.numero) * static_cast<std::size_t>(f.alto * f.bytes_fila);
    if (b.size() - datos < tam_mapas) return falla(motivo, "fichero PSF truncado");
    f.mapas.assign(b.begin() + static_cast<std::ptrdiff_t>(datos),
                   b.begin() + static_cast<std::ptrdiff_t>(datos + tam_mapas));
    if (con_tabla) {
        const std::size_t tabla = datos + tam_mapas;
        const bool bien = version2 ? tabla_psf2(b, tabla, f) : tabla_psf1(b, tabla, f);
        if (!bien) return falla(motivo, "tabla Unicode dañada");
    }
    return f;
}

}  // namespace plataforma::fuentes
