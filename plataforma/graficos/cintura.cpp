// Los escritores de píxeles y tramos, y la línea, que todas las figuras usan.
#include "plataforma/graficos/cintura.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "plataforma/graficos/tramas.h"
#include "plataforma/graficos/geometria.h"

namespace plataforma::graficos::cintura {
namespace {

// De trabajo, nunca estado: nada de lo que sigue cambia un píxel que se
// dibuje después. Un sello sólo dice algo si es el de la figura en curso, y
// el cuadro de trama se rehace del patrón y el color que se le piden.
//
// Sello de la figura en curso por píxel: sólo lo usa el modo exclusivo.
std::array<std::uint32_t, ANCHO * ALTO> sellos{};
std::uint32_t figura = 0;

// Las 8 filas de la trama en vigor como palabras de 8 píxeles ya coloreados:
// la fila y de la trama, desde una columna múltiplo de 8.
struct CuadroTrama {
    int patron = -1, color = -1;
    std::array<std::uint64_t, 8> filas{};
};
CuadroTrama cache;  // el último pedido

const CuadroTrama& cuadro_de(int patron, int color) {
    if (cache.patron != patron || cache.color != color) {
        for (int f = 0; f < 8; ++f) {
            const unsigned bits = TRAMAS[static_cast<std::size_t>(patron)][static_cast<std::size_t>(f)];
            std::uint8_t cuadro[8];
            for (int k = 0; k < 8; ++k) cuadro[k] = static_cast<std::uint8_t>((bits >> (7 - k)) & 1u ? color : 0);
            std::memcpy(&cache.filas[static_cast<std::size_t>(f)], cuadro, 8);
        }
        cache.patron = patron;
        cache.color = color;
    }
    return cache;
}

// Bresenham de 'cuantos' pasos desde el píxel i: cada paso avanza 'paso' en el
// eje mayor y, cuando el resto acumula un denominador, 'salto' en el menor.
// La máscara del estilo gira un bit por paso; su bit 15 es el del píxel en curso.
template <bool Solida, bool Gruesa, class Escribe>
void corre(Escribe escribe, std::int64_t cuantos, int i, int paso, int salto, int lado, std::int64_t resto,
           std::int64_t inc, std::int64_t den, unsigned mascara) {
    auto pinta = [&](int k) {
        if (Solida || (mascara & 0x8000u)) {
            escribe(k);
            if constexpr (Gruesa) {
                escribe(k - lado);
                escribe(k + lado);
            }
        }
        if constexpr (!Solida) mascara = ((mascara << 1) | (mascara >> 15)) & 0xFFFFu;
    };
    // En una línea larga el acarreo del resto se lleva como el de una suma de
    // 64 bits: la pendiente inc/den y el resto inicial en coma fija, con 64
    // bits de fracción redondeados hacia arriba, se pasan del valor exacto en
    // menos de (cuantos + 1) / 2^64, que es menos de 1/den: dan los mismos
    // acarreos. Así cada paso es una suma, sin un salto que el procesador
    // tenga que adivinar (el compilador lo pone aunque se escriba como
    // selección, y entonces la velocidad depende de dónde cae el código) ni
    // una cadena de selecciones. Las dos divisiones sólo compensan a partir
    // de unas decenas de pasos.
    if (cuantos >= 64 && inc < den && den < (std::int64_t{1} << 40) && cuantos < (std::int64_t{1} << 20)) {
        using U128 = unsigned __int128;
        const auto d = static_cast<std::uint64_t>(den);
        const auto pendiente = static_cast<std::uint64_t>(((U128{static_cast<std::uint64_t>(inc)} << 64) + d - 1) / d);
        auto fraccion = static_cast<std::uint64_t>(((U128{static_cast<std::uint64_t>(resto)} << 64) + d - 1) / d);
        // El avance sale de una tabla: con una máscara del acarreo el
        // procesador esperaría al índice de antes, que comparte el registro.
        const std::array<int, 2> avance{paso, paso + salto};
        for (; cuantos > 0; --cuantos) {
            pinta(i);
            const bool acarreo = __builtin_add_overflow(fraccion, pendiente, &fraccion);
            i += avance[acarreo];
        }
        return;
    }
    for (; cuantos > 0; --cuantos) {
        pinta(i);
        resto += inc;
        const bool acarreo = resto >= den;
        resto -= acarreo ? den : 0;
        i += paso + (acarreo ? salto : 0);
    }
}

unsigned gira16(unsigned v, unsigned s) {
    s &= 15u;
    return s ? ((v << s) | (v >> (16 - s))) & 0xFFFFu : v;
}

unsigned invierte16(unsigned v) {
    unsigned r = 0;
    for (int b = 0; b < 16; ++b) r |= ((v >> b) & 1u) << (15 - b);
    return r;
}

// Los pasos [ja, jb] de la línea, sin recorte: todos sus píxeles (y los
// vecinos del grosor 3) caen en la pantalla.
template <bool Gruesa>
void tramo_linea(const Pincel& pinta, const geometria::Segmento& s, std::int64_t ja, std::int64_t jb, unsigned patron) {
    std::int64_t men = 0, resto = 0;
    s.en(ja, men, resto);
    const int mayor = static_cast<int>(s.amay + ja), menor = static_cast<int>(men);
    const int i = s.horizontal ? menor * ANCHO + mayor : mayor * ANCHO + menor;
    const int paso = s.horizontal ? 1 : ANCHO;
    const int salto = static_cast<int>(s.sentido) * (s.horizontal ? ANCHO : 1);
    const int lado = s.horizontal ? ANCHO : 1;
    // Con la línea girada el orden baja al avanzar: se gira el patrón al revés.
    const unsigned p = s.girada ? invierte16(patron) : patron;
    const unsigned mascara = gira16(p, static_cast<unsigned>(s.girada ? ja + 15 - s.n : ja));
    const std::int64_t cuantos = jb - ja + 1, inc = 2 * s.dmen, den = s.n == 0 ? 1 : 2 * s.n;
    // Copia local: los píxeles son bytes y cada escritura podría tocar
    // cualquier objeto en memoria, lo que obligaría a releerlo en cada píxel.
    const Pincel pincel = pinta;
    const bool solida = (patron & 0xFFFFu) == 0xFFFFu;
    if (!pincel.exclusivo()) {
        auto copia = [pincel](int k) { pincel.copia(k); };
        if (solida) corre<true, Gruesa>(copia, cuantos, i, paso, salto, lado, resto, inc, den, mascara);
        else corre<false, Gruesa>(copia, cuantos, i, paso, salto, lado, resto, inc, den, mascara);
        return;
    }
    auto invierte = [pincel](int k) { pincel.invierte(k); };
    if (solida) corre<true, Gruesa>(invierte, cuantos, i, paso, salto, lado, resto, inc, den, mascara);
    else corre<false, Gruesa>(invierte, cuantos, i, paso, salto, lado, resto, inc, den, mascara);
}

// Los pasos [ja, jb] píxel a píxel con recorte: sólo para las orillas de la
// línea gruesa, donde un vecino puede caer fuera.
void tramo_linea_recortado(const Pincel& pinta, const geometria::Segmento& s, std::int64_t ja, std::int64_t jb,
                           unsigned patron) {
    std::int64_t men = 0, resto = 0;
    s.en(ja, men, resto);
    for (std::int64_t j = ja; j <= jb; ++j) {
        if (encendido(patron, s.girada ? s.n - j : j)) {
            const int mayor = static_cast<int>(s.amay + j), menor = static_cast<int>(men);
            for (int d = -1; d <= 1; ++d) {
                if (s.horizontal) pinta.pon(mayor, menor + d);
                else pinta.pon(menor + d, mayor);
            }
        }
        resto += 2 * s.dmen;
        if (resto >= 2 * s.n) {
            resto -= 2 * s.n;
            men += s.sentido;
        }
    }
}

}  // namespace

void linea(const Pincel& pinta, int x1, int y1, int x2, int y2, unsigned patron, int grosor) {
    const geometria::Segmento s(x1, y1, x2, y2);
    const std::int64_t limmen = s.horizontal ? ALTO : ANCHO;
    std::int64_t ja = 0, jb = 0;
    if (grosor != 3) {
        if (s.pasos(0, limmen - 1, ja, jb)) tramo_linea<false>(pinta, s, ja, jb, patron);
        return;
    }
    if (s.pasos(1, limmen - 2, ja, jb)) tramo_linea<true>(pinta, s, ja, jb, patron);
    if (s.pasos(-1, 0, ja, jb)) tramo_linea_recortado(pinta, s, ja, jb, patron);
    if (s.pasos(limmen - 1, limmen, ja, jb)) tramo_linea_recortado(pinta, s, ja, jb, patron);
}

void llena_fila(std::uint8_t* destino, int x, std::size_t n, std::uint64_t palabra) {
    const int giro = (x & 7) * 8;  // el primer byte en memoria es el de menos peso
    if (giro) palabra = (palabra >> giro) | (palabra << (64 - giro));
    std::uint64_t bloque[8];
    for (auto& p : bloque) p = palabra;
    std::size_t i = 0;
    for (; i + sizeof bloque <= n; i += sizeof bloque) std::memcpy(destino + i, bloque, sizeof bloque);
    std::memcpy(destino + i, bloque, n - i);
}

Pincel::Pincel(int color, bool exclusivo)
    : pix_(pantalla().pixeles.data()),
      sellos_(sellos.data()),
      figura_(0),
      color_(static_cast<std::uint8_t>(color & 15)),
      exclusivo_(exclusivo) {
    if (!exclusivo) return;
    if (++figura == 0) {  // la vuelta del contador: se olvidan los sellos viejos
        sellos.fill(0);
        figura = 1;
    }
    figura_ = figura;
}

const std::array<std::uint64_t, 8>& filas_de_trama(int patron, int color) { return cuadro_de(patron, color).filas; }

void Rodillo::bloque(int x1, int y1, int x2, int y2) const {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ANCHO - 1);
    y2 = std::min(y2, ALTO - 1);
    if (x1 > x2 || y1 > y2) return;
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    // Filas enteras de un solo byte (sin trama, o la vacía): un solo memset.
    if (n == ANCHO && liso_) {
        std::memset(pix_ + y1 * ANCHO, static_cast<int>(filas_[0] & 0xFF), n * static_cast<std::size_t>(y2 - y1 + 1));
        return;
    }
    for (int y = y1; y <= y2; ++y) llena_fila(pix_ + y * ANCHO + x1, x1, n, palabra(y));
}

}  // namespace plataforma::graficos::cintura
