// floodfill por mapas de bits, sin recursión: termina siempre, aunque el
// relleno deje los píxeles del color que tenían (mismo color que la región,
// tramas con bits a 0) o sea la pantalla entera.
//
// Cada fila que el relleno alcanza se vuelve, la primera vez, un mapa de bits
// de 640 columnas en palabras de 64: lo que no es borde, y lo que de ello
// aún no está tomado. La región se recorre con una cola de trozos: una
// palabra de una fila con los bits recién tomados. De cada trozo, en las dos
// filas vecinas (o sólo en la de delante, si en la de atrás ya está todo
// tomado bajo él), se toman de una vez todos los tramos libres de esa palabra
// que tocan sus bits (un AND y una extensión a lo ancho con operaciones de
// palabra, sin ramas por tramo); sólo un tramo que cruza a la palabra de al
// lado sigue en ella. Una fila se rellena cuando ya tiene su mapa, y ninguna
// otra la lee: la región es la de la pantalla de antes aunque el relleno
// escriba el color del borde. Las filas con mapa se rellenan al final, por
// sus bits tomados; las que no tienen ningún borde, enteras al tomarlas.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/graficos.h"

namespace plataforma::graficos {
namespace {

constexpr int PALABRAS = ANCHO / 64;
static_assert(ANCHO % 64 == 0);
using Fila = std::array<std::uint64_t, PALABRAS>;
constexpr std::uint64_t TODOS = ~std::uint64_t{0};

// Mapas de cada fila ya alcanzada en este relleno (bit x de la palabra x/64):
// sin_borde, lo que no es borde; libres, lo que además nadie ha tomado.
// vuelta_de_fila[y] == vuelta si la fila y ya tiene sus mapas.
std::array<Fila, ALTO> sin_borde{}, libres{};
// Una fila sin ningún borde no lleva mapas: se toma entera de una vez, como
// un solo trozo.
enum class Fila_es : std::uint8_t { con_mapa, entera_libre, entera_tomada };
std::array<Fila_es, ALTO> fila_es{};
std::array<std::uint32_t, ALTO> vuelta_de_fila{};
std::uint32_t vuelta = 0;
// Trozos tomados y aún por mirar sus vecinos; palabra == PALABRAS es la
// fila entera. Un trozo cuyos bits caen todos bajo los del trozo que lo tomó
// o bajo borde no mira la fila de éste (y + atras): allí no queda nada libre.
struct Trozo {
    std::uint64_t bits;
    std::uint16_t y, palabra;
    std::int16_t atras = 0;
};
// Todos los bits de un trozo son de tramos enteros de su palabra, que no se
// reparten: no hay más trozos que tramos (uno cada dos píxeles) y trozos de
// tramo que cruzan de palabra.
constexpr std::size_t MAXIMO = ALTO * (ANCHO / 2 + PALABRAS);
std::vector<Trozo> cola;

// Cada byte del índice, vuelto 8 bytes a 0xFF o a 0 según sus bits.
constexpr std::array<std::uint64_t, 256> BYTES = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        for (unsigned k = 0; k < 8; ++k)
            if (i >> k & 1) t[i] |= std::uint64_t{0xFF} << (8 * k);
    return t;
}();

// El mapa de la fila: 1 donde el píxel no es el borde.
void haz_mapa(const std::uint8_t* fila, std::uint8_t borde, Fila& mapa) {
#if defined(__SSE2__)
    const __m128i b = _mm_set1_epi8(static_cast<char>(borde));
    for (int w = 0; w < PALABRAS; ++w) {
        std::uint64_t m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fila + 64 * w + 16 * k));
            m |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, b)))} << (16 * k);
        }
        mapa[static_cast<std::size_t>(w)] = ~m;
    }
#else
    constexpr std::uint64_t UNOS = 0x0101010101010101u, BAJOS = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t rep = UNOS * borde;
    for (int w = 0; w < PALABRAS; ++w) {
        std::uint64_t m = 0;
        for (int c = 0; c < 8; ++c) {
            std::uint64_t v;
            std::memcpy(&v, fila + 64 * w + 8 * c, 8);
            v ^= rep;
            // Los bytes a cero, como su bit alto, juntados en un byte.
            const std::uint64_t ceros = ~(((v & BAJOS) + BAJOS) | v | BAJOS);
            m |= (((ceros >> 7) * 0x0102040810204080u) >> 56) << (8 * c);
        }
        mapa[static_cast<std::size_t>(w)] = ~m;
    }
#endif
}

// Los tramos de bits a 1 de m que contienen alguno de s (s dentro de m), enteros.
inline std::uint64_t tramos_de(std::uint64_t s, std::uint64_t m) {
    // Hacia arriba, la resta: el préstamo que pide cada bit de s corre por los
    // ceros de ~m hasta el borde de encima y no pasa de él.
    const std::uint64_t o = ~m;
    std::uint64_t g = m & (((o - s) ^ o) | s);
    // Lo corriente, un tramo que no sigue hacia abajo de su semilla más baja
    // (pasillos verticales, filas ya tomadas), no espera a los saltos.
    if ((m & (g >> 1) & ~g) == 0) return g;
    // Hacia abajo, a saltos que doblan: p dice dónde cabe un salto entero.
    std::uint64_t p = m;
    g |= p & (g >> 1);
    p &= p >> 1;
    g |= p & (g >> 2);
    p &= p >> 2;
    g |= p & (g >> 4);
    p &= p >> 4;
    g |= p & (g >> 8);
    p &= p >> 8;
    g |= p & (g >> 16);
    p &= p >> 16;
    g |= p & (g >> 32);
    return g;
}

// tramos_de en dos palabras a la vez: las de las dos filas vecinas de un trozo.
inline void tramos_de_dos(std::uint64_t s, std::uint64_t& a, std::uint64_t& b) {
#if defined(__SSE2__)
    const __m128i m = _mm_set_epi64x(static_cast<long long>(b), static_cast<long long>(a));
    const __m128i o = _mm_xor_si128(m, _mm_set1_epi32(-1));
    const __m128i semillas = _mm_and_si128(m, _mm_set1_epi64x(static_cast<long long>(s)));
    __m128i g = _mm_and_si128(m, _mm_or_si128(_mm_xor_si128(_mm_sub_epi64(o, semillas), o), semillas));
    // Como en tramos_de: si en ninguna de las dos sigue hacia abajo, ya está.
    // Cada trozo espera a los que le escriben sus filas, y esto acorta la espera.
    const __m128i abajo = _mm_andnot_si128(g, _mm_and_si128(m, _mm_srli_epi64(g, 1)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(abajo, _mm_setzero_si128())) != 0xFFFF) {
        __m128i p = m;
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 1)));
        p = _mm_and_si128(p, _mm_srli_epi64(p, 1));
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 2)));
        p = _mm_and_si128(p, _mm_srli_epi64(p, 2));
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 4)));
        p = _mm_and_si128(p, _mm_srli_epi64(p, 4));
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 8)));
        p = _mm_and_si128(p, _mm_srli_epi64(p, 8));
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 16)));
        p = _mm_and_si128(p, _mm_srli_epi64(p, 16));
        g = _mm_or_si128(g, _mm_and_si128(p, _mm_srli_epi64(g, 32)));
    }
    a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(g));
    b = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(g, g)));
#else
    a = tramos_de(a & s, a);
    b = tramos_de(b & s, b);
#endif
}

// Escribe la trama de la fila en los bits de 'bits' de los 64 píxeles desde 'd'.
inline void escribe_bits(std::uint8_t* d, std::uint64_t bits, std::uint64_t palabra) {
    if (bits == TODOS) {
        for (int g = 0; g < 8; ++g) std::memcpy(d + 8 * g, &palabra, 8);
        return;
    }
    for (int g = 0; g < 8; ++g) {
        const std::uint64_t mk = BYTES[(bits >> (8 * g)) & 0xFF];
        std::uint64_t v;
        std::memcpy(&v, d + 8 * g, 8);
        v = (v & ~mk) | (palabra & mk);
        std::memcpy(d + 8 * g, &v, 8);
    }
}

}  // namespace

void rellena(int x, int y, int borde) {
    if (!cintura::dentro(x, y)) return;
    std::uint8_t* const pix = pantalla().pixeles.data();
    if (pix[y * ANCHO + x] == borde) return;
    cintura::cambia();
    if (++vuelta == 0) {  // la vuelta del contador: todas las filas se rehacen
        vuelta_de_fila.fill(0);
        vuelta = 1;
    }
    // Un borde fuera de 0..15 no está en la pantalla: se busca un byte que
    // ningún píxel tiene.
    const auto b = static_cast<std::uint8_t>(borde >= 0 && borde <= 15 ? borde : 0xFF);
    // Copia local: las escrituras de bytes no obligan a releerla.
    const std::array<std::uint64_t, 8> trama = cintura::filas_de_trama(estado().patron, estado().colorrelleno);
    if (cola.empty()) cola.resize(MAXIMO + 1);  // y el hueco que se escribe sin contarlo
    Trozo* const trozos = cola.data();
    std::size_t n = 0;
    auto mapa_de = [&](int fy) -> Fila& {
        const auto f = static_cast<std::size_t>(fy);
        if (vuelta_de_fila[f] != vuelta) {
            vuelta_de_fila[f] = vuelta;
            const std::uint8_t* fila = pix + fy * ANCHO;
            if (std::memchr(fila, b, ANCHO)) {
                fila_es[f] = Fila_es::con_mapa;
                haz_mapa(fila, b, sin_borde[f]);
                libres[f] = sin_borde[f];
            } else {
                fila_es[f] = Fila_es::entera_libre;
            }
        }
        return libres[f];
    };
    // Una fila entera se rellena ya, mientras está en la caché: su mapa está
    // hecho y ninguna otra fila la vuelve a leer. Si las siguientes en el
    // sentido 'paso' también son enteras, se toman seguidas: sólo la primera
    // y la última tienen vecinas por mirar.
    auto toma_entera = [&](int fy, int paso) {
        auto rellena_entera = [&](int f) {
            fila_es[static_cast<std::size_t>(f)] = Fila_es::entera_tomada;
            cintura::llena_tramo(pix + f * ANCHO, 0, ANCHO - 1, trama[static_cast<std::size_t>(f & 7)]);
        };
        rellena_entera(fy);
        trozos[n++] = {TODOS, static_cast<std::uint16_t>(fy), PALABRAS};
        if (paso == 0) return;
        int ultima = fy;
        for (int f = fy + paso; f >= 0 && f < ALTO; f += paso) {
            mapa_de(f);
            if (fila_es[static_cast<std::size_t>(f)] != Fila_es::entera_libre) break;
            rellena_entera(f);
            ultima = f;
        }
        if (ultima != fy) trozos[n++] = {TODOS, static_cast<std::uint16_t>(ultima), PALABRAS};
    };
    // Quita de la fila fy los tramos t de la palabra w y los mete en la cola;
    // si uno llega al lado de la palabra y sigue en la vecina, sigue también
    // por ella.
    // 'padre' son los bits del trozo de la fila fy + atras que los toma: si
    // bajo t no hay en esa fila más que ellos y borde, no hay que volver a
    // mirarla (se sabe con el mapa sin_borde, que nadie escribe).
    auto aplica = [&](int fy, int w, std::uint64_t t, std::uint64_t padre = 0, int atras = 0) {
        Fila& mapa = libres[static_cast<std::size_t>(fy)];
        mapa[static_cast<std::size_t>(w)] &= ~t;
        const std::uint64_t vuelve = t & ~padre & sin_borde[static_cast<std::size_t>(fy + atras)][static_cast<std::size_t>(w)];
        trozos[n] = {t, static_cast<std::uint16_t>(fy), static_cast<std::uint16_t>(w),
                     static_cast<std::int16_t>(vuelve == 0 ? atras : 0)};
        n += t != 0;
        if ((t >> 63) != 0) {
            for (int v = w + 1; v < PALABRAS && (mapa[static_cast<std::size_t>(v)] & 1) != 0; ++v) {
                auto& e = mapa[static_cast<std::size_t>(v)];
                const std::uint64_t z = ~e;
                const std::uint64_t u = (z & (0 - z)) - 1;  // hasta el primer borde
                e &= ~u;
                trozos[n++] = {u, static_cast<std::uint16_t>(fy), static_cast<std::uint16_t>(v)};
                if (u != TODOS) break;
            }
        }
        if ((t & 1) != 0) {
            for (int v = w - 1; v >= 0 && (mapa[static_cast<std::size_t>(v)] >> 63) != 0; --v) {
                auto& e = mapa[static_cast<std::size_t>(v)];
                const std::uint64_t z = ~e;
                const std::uint64_t u = z == 0 ? TODOS : TODOS << (64 - __builtin_clzll(z));
                e &= ~u;
                trozos[n++] = {u, static_cast<std::uint16_t>(fy), static_cast<std::uint16_t>(v)};
                if (u != TODOS) break;
            }
        }
    };
    // Toma de la fila fy los tramos libres de la palabra w que tocan los bits s.
    auto toma = [&](int fy, int w, std::uint64_t s, int paso) {
        Fila& mapa = mapa_de(fy);
        if (fila_es[static_cast<std::size_t>(fy)] != Fila_es::con_mapa) {
            if (fila_es[static_cast<std::size_t>(fy)] == Fila_es::entera_libre) toma_entera(fy, paso);
            return;
        }
        auto& d = mapa[static_cast<std::size_t>(w)];
        aplica(fy, w, tramos_de(d & s, d));
    };
    toma(y, x >> 6, std::uint64_t{1} << (x & 63), 0);
    // En el orden en que entran: cada trozo no espera al anterior, y el
    // procesador adelanta varios a la vez.
    for (std::size_t i = 0; i < n; ++i) {
        const Trozo t = trozos[i];
        if (t.palabra != PALABRAS && t.y > 0 && t.y + 1 < ALTO) {  // lo normal: las dos vecinas juntas
            if (t.atras != 0) {  // o sólo la de delante
                const int ny = t.y - t.atras;
                Fila& m = mapa_de(ny);
                if (fila_es[static_cast<std::size_t>(ny)] == Fila_es::con_mapa) {
                    const std::uint64_t d = m[t.palabra];
                    aplica(ny, t.palabra, tramos_de(d & t.bits, d), t.bits, t.atras);
                    continue;
                }
            }
            const int ya = t.y - 1, yb = t.y + 1;
            Fila& ma = mapa_de(ya);
            Fila& mb = mapa_de(yb);
            if (fila_es[static_cast<std::size_t>(ya)] == Fila_es::con_mapa &&
                fila_es[static_cast<std::size_t>(yb)] == Fila_es::con_mapa) {
                std::uint64_t ta = ma[t.palabra], tb = mb[t.palabra];
                tramos_de_dos(t.bits, ta, tb);
                aplica(ya, t.palabra, ta, t.bits, 1);
                aplica(yb, t.palabra, tb, t.bits, -1);
                continue;
            }
        }
        for (const int ny : {t.y - 1, t.y + 1}) {
            if (ny < 0 || ny >= ALTO) continue;
            if (t.palabra != PALABRAS) {
                toma(ny, t.palabra, t.bits, ny - t.y);
                continue;
            }
            const Fila& mapa = mapa_de(ny);
            if (fila_es[static_cast<std::size_t>(ny)] == Fila_es::entera_libre) toma_entera(ny, ny - t.y);
            else if (fila_es[static_cast<std::size_t>(ny)] == Fila_es::con_mapa)
                for (int w = 0; w < PALABRAS; ++w)
                    if (mapa[static_cast<std::size_t>(w)] != 0) toma(ny, w, TODOS, ny - t.y);
        }
    }
    // La trama, en lo tomado de cada fila alcanzada con mapa.
    for (std::size_t f = 0; f < ALTO; ++f) {
        if (vuelta_de_fila[f] != vuelta) continue;
        std::uint8_t* const fila = pix + f * ANCHO;
        if (fila_es[f] != Fila_es::con_mapa) continue;
        const Fila& libre = libres[f];
        const Fila& sin = sin_borde[f];
        for (std::size_t w = 0; w < PALABRAS; ++w) escribe_bits(fila + 64 * w, sin[w] & ~libre[w], trama[f & 7]);
    }
}

}  // namespace plataforma::graficos
