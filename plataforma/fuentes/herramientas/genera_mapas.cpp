// Genera, al compilar, los glifos 8x8 y 8x16 de los 256 caracteres de la
// página 437 a partir de dos fuentes de consola PSF ya descomprimidas.
//   genera_mapas <8x8.psf> <8x16.psf> <salida.cpp>
// Lo que las fuentes no tienen se sintetiza (bloques) o se dibuja aquí.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/cp437.h"
#include "plataforma/fuentes/psf.h"

namespace {

using plataforma::fuentes::FuentePsf;
using Filas = std::vector<std::uint8_t>;

// Lo que se dibuja para cada byte: los de control tienen sus símbolos.
char32_t caracter(int b) {
    if (b < 0x20) return plataforma::GLIFOS_CONTROL[static_cast<std::size_t>(b)];
    if (b == 0x7F) return U'\x2302';
    return plataforma::CP437[static_cast<std::size_t>(b)];
}

// Equivalentes que las fuentes de consola suelen tener con otro código.
struct Equivalente { char32_t pedido, alternativo; };
constexpr std::array<Equivalente, 4> EQUIVALENTES{{
    {U'\x25BA', U'\x25B6'}, {U'\x25C4', U'\x25C0'}, {U'\x00A0', U'\x0020'}, {U'\x2219', U'\x00B7'},
}};

// Glifos 8x8 dibujados a mano para lo que falta en la fuente 8x8.
struct Dibujado { char32_t c; std::array<std::uint8_t, 8> filas; };
constexpr std::array<Dibujado, 7> DIBUJADOS{{
    {U'\x20A7', {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {U'\x2310', {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // negación invertida
    {U'\x221E', {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinito
    {U'\x2229', {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersección
    {U'\x2261', {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // idéntico
    {U'\x25BA', {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // triángulo a la derecha
    {U'\x25C4', {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // triángulo a la izquierda
}};

std::optional<Filas> de_la_fuente(const FuentePsf& f, char32_t c, int byte) {
    int g = f.unicode.empty() ? byte : f.busca(c);
    for (const auto& e : EQUIVALENTES)
        if (g < 0 && e.pedido == c) g = f.busca(e.alternativo);
    if (g < 0 || g >= f.numero) return std::nullopt;
    const auto s = f.glifo(g);
    return Filas(s.begin(), s.end());
}

// Los bloques y sombreados, que son geometría pura a cualquier altura.
std::optional<Filas> bloque(char32_t c, int alto) {
    Filas r(static_cast<std::size_t>(alto), 0);
    for (int y = 0; y < alto; ++y) {
        const bool par = y % 2 == 0;
        std::uint8_t v;
        switch (c) {
            case U'\x2588': v = 0xFF; break;
            case U'\x2580': v = y < alto / 2 ? 0xFF : 0x00; break;
            case U'\x2584': v = y >= alto / 2 ? 0xFF : 0x00; break;
            case U'\x258C': v = 0xF0; break;
            case U'\x2590': v = 0x0F; break;
            case U'\x2591': v = par ? 0x22 : 0x88; break;
            case U'\x2592': v = par ? 0xAA : 0x55; break;
            case U'\x2593': v = par ? 0xDD : 0x77; break;
            default: return std::nullopt;
        }
        r[static_cast<std::size_t>(y)] = v;
    }
    return r;
}

std::optional<Filas> dibujado(char32_t c) {
    for (const auto& d : DIBUJADOS)
        if (d.c == c) return Filas(d.filas.begin(), d.filas.end());
    return std::nullopt;
}

std::optional<FuentePsf> carga(const char* ruta, int alto) {
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string motivo;
    auto psf = plataforma::fuentes::lee_psf(bytes, &motivo);
    if (!f && !f.eof()) motivo = "no se puede leer";
    if (psf && (psf->ancho != 8 || psf->alto != alto)) {
        motivo = "se esperaba un tipo de 8x" + std::to_string(alto);
        psf.reset();
    }
    if (!psf) std::fprintf(stderr, "genera_mapas: %s: %s\n", ruta, motivo.c_str());
    return psf;
}

void escribe_tabla(std::FILE* s, const char* nombre, const char* tipo, const std::array<Filas, 256>& t) {
    std::fprintf(s, "const std::array<%s, 256> %s{{\n", tipo, nombre);
    for (int b = 0; b < 256; ++b) {
        std::fprintf(s, "    {{");
        for (std::size_t y = 0; y < t[static_cast<std::size_t>(b)].size(); ++y)
            std::fprintf(s, "%s0x%02X", y ? "," : "", t[static_cast<std::size_t>(b)][y]);
        std::fprintf(s, "}},  // %02X\n", b);
    }
    std::fprintf(s, "}};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: genera_mapas <8x8.psf> <8x16.psf> <salida.cpp>\n");
        return 2;
    }
    const auto f8 = carga(argv[1], 8);
    const auto f16 = carga(argv[2], 16);
    if (!f8 || !f16) return 1;

    std::array<Filas, 256> g8, g16;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = caracter(b);
        auto& a = g8[static_cast<std::size_t>(b)];
        auto& d = g16[static_cast<std::size_t>(b)];
        if (b == 0) {
            a.assign(8, 0);
            d.assign(16, 0);
            continue;
        }
        if (auto r = de_la_fuente(*f8, c, b)) a = *r;
        else if (auto r2 = bloque(c, 8)) a = *r2;
        else if (auto r3 = dibujado(c)) a = *r3;
        else {
            std::fprintf(stderr, "genera_mapas: sin glifo 8x8 para U+%04X (byte %02X)\n", static_cast<unsigned>(c), b);
            return 1;
        }
        if (auto r = de_la_fuente(*f16, c, b)) d = *r;
        else if (auto r2 = bloque(c, 16)) d = *r2;
        else {
            // Sin glifo de 16 filas: el de 8x8 con cada fila doblada.
            d.clear();
            for (const auto fila : a) d.insert(d.end(), 2, fila);
        }
    }

    std::FILE* s = std::fopen(argv[3], "w");
    if (!s) {
        std::fprintf(stderr, "genera_mapas: no se puede crear %s\n", argv[3]);
        return 1;
    }
    std::fprintf(s, "// Generado al compilar por genera_mapas; no editar.\n");
    std::fprintf(s, "#include \"plataforma/fuentes/fuentes.h\"\n\nnamespace plataforma::fuentes {\n\n");
    escribe_tabla(s, "GLIFOS8", "Glifo8", g8);
    escribe_tabla(s, "GLIFOS16", "Glifo16", g16);
    std::fprintf(s, "}  // namespace plataforma::fuentes\n");
    return std::fclose(s) == 0 ? 0 : 1;
}
