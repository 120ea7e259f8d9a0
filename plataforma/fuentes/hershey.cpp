/*
 * Turns the bytes of a Hershey font into a list of glyphs, each with its margins and its pen
 * strokes. A cursor moves once through the input: lee_hershey takes two fixed-width numbers from
 * it, then that many character pairs, and repeats until the bytes run out. The first malformed
 * glyph abandons the whole font: falla stores the reason, if asked to, and the caller gets
 * nothing.
 */
#include "plataforma/fuentes/hershey.h"

namespace plataforma::fuentes {

namespace {

struct Lector {
    std::span<const std::uint8_t> b;
    std::size_t i = 0;
    bool fin() const { return i >= b.size(); }
    bool salto(std::uint8_t c) const { return c == '\n' || c == '\r'; }
    // Siguiente byte del glifo: los saltos de línea dentro de él no cuentan.
    int siguiente() {
        while (!fin() && salto(b[i])) ++i;
        return fin() ? -1 : b[i++];
    }
};

std::optional<FuenteHershey> falla(std::string* motivo, const std::string& texto) {
    if (motivo) *motivo = texto;
    return std::nullopt;
}

// Un campo numérico de ancho fijo, con espacios delante.
bool campo(Lector& l, int columnas, int& valor) {
    valor = 0;
    bool cifra = false;
    for (int k = 0; k < columnas; ++k) {
        if (l.fin()) return false;
        const std::uint8_t c = l.b[l.i++];
        if (c >= '0' && c <= '9') {
            valor = valor * 10 + (c - '0');
            // Once a digit is seen a space is refused, so leading blanks are accepted but "12 "
            // fails.
            cifra = true;
        } else if (c != ' ' || cifra) {
            return false;
        }
    }
    return cifra;
}

}  // namespace

std::optional<FuenteHershey> lee_hershey(std::span<const std::uint8_t> bytes, std::string* motivo) {
    FuenteHershey f;
    Lector l{bytes};
    for (;;) {
        // Líneas en blanco entre glifos y al final.
        while (!l.fin() && (l.salto(l.b[l.i]) || l.b[l.i] == ' ' || l.b[l.i] == '\t')) {
            // Un espacio puede ser el principio del número: sólo se saltan líneas enteras.
            std::size_t j = l.i;
            while (j < l.b.size() && (l.b[j] == ' ' || l.b[j] == '\t')) ++j;
            // The cursor stays at the start of the line, since its leading spaces are columns that
            // campo must count.
            if (j < l.b.size() && !l.salto(l.b[j])) break;
            l.i = j < l.b.size() ? j + 1 : j;
        }
        if (l.fin()) break;
        const auto n = f.glifos.size() + 1;
        const std::string donde = "glifo " + std::to_string(n);
        int numero = 0, pares = 0;
        if (!campo(l, 5, numero)) return falla(motivo, donde + ": número de glifo ilegible");
        // The margin pair is included in the count, so 1 is a valid glyph with no strokes.
        if (!campo(l, 3, pares) || pares < 1) return falla(motivo, donde + ": cantidad de pares ilegible");
        GlifoTrazado g;
        std::vector<Punto> trazo;
        for (int p = 0; p < pares; ++p) {
            const int a = l.siguiente();
            const int c = l.siguiente();
            if (a < 0 || c < 0) return falla(motivo, donde + ": truncado");
            if (a < 0x20 || a > 0x7E || c < 0x20 || c > 0x7E)
                return falla(motivo, donde + ": coordenada fuera de la rejilla");
            // Letters are offsets from 'R' (82): margins "JZ" give -8 and 8, an advance of 16.
            if (p == 0) {
                g.izquierda = a - 'R';
                g.derecha = c - 'R';
                if (g.izquierda > g.derecha) return falla(motivo, donde + ": márgenes cruzados");
            } else if (a == ' ' && c == 'R') {
                // Two lifts in a row, or one at the start, leave trazo empty and add no stroke.
                if (!trazo.empty()) g.trazos.push_back(std::move(trazo));
                trazo.clear();
            } else {
                trazo.push_back({a - 'R', c - 'R'});
            }
        }
        if (!trazo.empty()) g.trazos.push_back(std::move(trazo));
        // Tras los pares sólo puede quedar blanco hasta el fin de la línea.
        while (!l.fin() && (l.b[l.i] == ' ' || l.b[l.i] == '\t' || l.b[l.i] == '\r')) ++l.i;
        // The newline is left for the blank-line skip at the top of the loop.
        if (!l.fin() && l.b[l.i] != '\n') return falla(motivo, donde + ": sobran datos tras los pares");
        f.glifos.push_back(std::move(g));
    }
    if (f.glifos.size() < GLIFOS_MINIMOS)
        return falla(motivo, "sólo " + std::to_string(f.glifos.size()) + " glifos");
    return f;
}

}  // namespace plataforma::fuentes
