// Texto de la biblioteca gráfica: la fuente 0 de mapa de bits y los tipos
// trazados, con la justificación aplicada a la caja de textwidth x textheight.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "plataforma/fuentes/fuentes.h"
#include "plataforma/fuentes/trazadas.h"
#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace plataforma::graficos {

namespace {

using fuentes::TipoTrazado;

int tamano_en_vigor() { return std::clamp(estado().tamano, 1, 10); }

// El tipo trazado de la fuente en vigor, o nullptr si se escribe con la 0
// (la fuente 0, otra sin tipo propio o un tipo que no se pudo cargar).
const TipoTrazado* trazado_en_vigor() { return fuentes::tipo_trazado(estado().fuente); }

// Las cuentas de un texto enorme (decenas de millones de caracteres) no caben
// en int: van en 64 bits y lo que se devuelve se satura, como las coordenadas
// extremas de las figuras.
int satura(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t avance(const TipoTrazado& t, std::string_view s) {
    std::int64_t u = 0;
    for (const char c : s) {
        const auto& g = t.glifos[static_cast<unsigned char>(c)];
        u += g.derecha - g.izquierda;
    }
    return u;
}

int ancho(std::string_view s) {
    if (const auto* t = trazado_en_vigor()) return fuentes::a_pixeles(avance(*t, s), fuentes::escala(tamano_en_vigor()));
    return satura(static_cast<std::int64_t>(s.size()) * 8 * tamano_en_vigor());
}

int alto() {
    if (const auto* t = trazado_en_vigor()) return fuentes::a_pixeles(t->abajo - t->arriba, fuentes::escala(tamano_en_vigor())) + 1;
    return 8 * tamano_en_vigor();
}

// Para cada fila de un glifo (bit 7 a la izquierda), los 8 píxeles como
// máscara de bytes, el de la izquierda en el byte de menos peso.
constexpr std::array<std::uint64_t, 256> MASCARAS = [] {
    std::array<std::uint64_t, 256> m{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned k = 0; k < 8; ++k)
            if (b & (0x80u >> k)) m[b] |= std::uint64_t{0xFF} << (8 * k);
    return m;
}();

// Con tamaño 1 cada fila de un glifo que cae entera en la pantalla se escribe
// de una vez, como una palabra de 8 píxeles; con más, cada punto es un bloque
// de n x n. Todo se recorta a la pantalla.
void mapa_de_bits(std::int64_t x, int y, std::string_view s, int color) {
    const int n = tamano_en_vigor();
    const cintura::Pincel pincel(color, false);
    const cintura::Rodillo rodillo = cintura::Rodillo::liso(color);
    for (const char ch : s) {
        // Los glifos que caen fuera no se miran: un texto enorme no cuesta más.
        if (x >= ANCHO) break;
        if (x + 8 * n <= 0) {
            x += 8 * n;
            continue;
        }
        const int cx = static_cast<int>(x);
        const auto& g = fuentes::glifo8(static_cast<unsigned char>(ch));
        for (int fila = 0; fila < 8; ++fila) {
            const unsigned bits = g[static_cast<std::size_t>(fila)];
            if (bits == 0) continue;
            if (n == 1) {
                const int yy = y + fila;
                if (yy < 0 || yy >= ALTO) continue;
                if (cx >= 0 && cx <= ANCHO - 8) {
                    rodillo.mezcla(yy, cx, MASCARAS[bits]);
                } else {
                    for (int col = 0; col < 8; ++col)
                        if (bits & (0x80u >> col)) pincel.pon(cx + col, yy);
                }
                continue;
            }
            for (int col = 0; col < 8; ++col) {
                if (!(bits & (0x80u >> col))) continue;
                const int x1 = std::max(cx + col * n, 0), x2 = std::min(cx + col * n + n - 1, ANCHO - 1);
                for (int dy = 0; dy < n; ++dy) {
                    const int yy = y + fila * n + dy;
                    if (yy >= 0 && yy < ALTO) rodillo.tramo(yy, x1, x2);
                }
            }
        }
        x += 8 * n;
    }
}

// Cada glifo se coloca con el avance acumulado en unidades, para que el
// redondeo no se vaya sumando letra a letra.
void trazado(const TipoTrazado& t, std::int64_t x, int y, std::string_view s, int color) {
    const auto e = fuentes::escala(tamano_en_vigor());
    const cintura::Pincel pincel(color, false);
    std::int64_t pluma = 0;
    // Un glifo no se aleja de la pluma más que esto (cada coordenada es un byte
    // menos 'R', y las ligaduras suman dos): los que caen fuera no se trazan.
    constexpr int LEJOS = 1024;
    for (const char c : s) {
        const auto& g = t.glifos[static_cast<unsigned char>(c)];
        if (x + fuentes::a_pixeles(pluma - LEJOS, e) >= ANCHO || x + fuentes::a_pixeles(pluma + LEJOS, e) < 0) {
            pluma += g.derecha - g.izquierda;
            continue;
        }
        auto px = [&](const fuentes::Punto& p) { return satura(x + fuentes::a_pixeles(pluma + p.x - g.izquierda, e)); };
        auto py = [&](const fuentes::Punto& p) { return y + fuentes::a_pixeles(p.y - t.arriba, e); };
        for (const auto& tr : g.trazos) {
            if (tr.size() == 1) pincel.pon(px(tr[0]), py(tr[0]));
            for (std::size_t k = 1; k < tr.size(); ++k)
                cintura::linea(pincel, px(tr[k - 1]), py(tr[k - 1]), px(tr[k]), py(tr[k]), 0xFFFFu, 1);
        }
        pluma += g.derecha - g.izquierda;
    }
}

void dibuja(int x, int y, std::string_view s) {
    if (s.empty()) return;
    const EstadoGrafico& e = estado();
    const int w = ancho(s), h = alto();
    const std::int64_t izquierda = std::int64_t{x} - (e.justh == 1 ? w / 2 : e.justh == 2 ? w : 0);
    const std::int64_t arriba = std::int64_t{y} - (e.justv == 1 ? h / 2 : e.justv == 0 ? h : 0);
    // Un texto que cae entero fuera no se recorre: así, además, las cuentas
    // de cada glifo no se salen de int. Los trazos pueden asomar un poco de su caja.
    const std::int64_t margen = std::int64_t{h} + 16;
    if (izquierda + w + margen < 0 || izquierda - margen >= ANCHO || arriba + h + margen < 0 ||
        arriba - margen >= ALTO)
        return;
    const int iy = static_cast<int>(arriba);
    if (const auto* t = trazado_en_vigor()) trazado(*t, izquierda, iy, s, e.color);
    else mapa_de_bits(izquierda, iy, s, e.color);
    pantalla().cambia();
}

std::string_view vista(const char* texto) { return texto ? std::string_view(texto) : std::string_view(); }

}  // namespace

void texto_en(int x, int y, const char* texto) { dibuja(x, y, vista(texto)); }

void texto(const char* texto) {
    const auto s = vista(texto);
    EstadoGrafico& e = estado();
    dibuja(e.cx, e.cy, s);
    if (e.justh == 0)
        e.cx = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{e.cx} + ancho(s), std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
}

int alto_texto(const char*) { return alto(); }

int ancho_texto(const char* texto) { return ancho(vista(texto)); }

}  // namespace plataforma::graficos
