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
//
// Una región grande de pasillos estrechos (un laberinto) da a la cola un
// trozo por tramo, y cada uno espera a las palabras que otro acaba de
// escribir. Pasado un presupuesto de trozos, si son de ésos, la región se
// saca de otra forma: etiquetando los tramos de una franja de filas con una
// unión de conjuntos, sin orden de recorrido.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/biblioteca.h"

namespace plataforma::graficos {
namespace {

constexpr int PALABRAS = ANCHO / 64;
static_assert(ANCHO % 64 == 0);
using Fila = std::array<std::uint64_t, PALABRAS>;
constexpr std::uint64_t TODOS = ~std::uint64_t{0};

// De aquí al final del espacio de nombres, todo es de trabajo, nunca estado:
// memoria de un solo relleno que se guarda para no pedirla en cada uno. Un
// relleno no lee nada que no haya escrito él: la vuelta nueva deja todas las
// filas por alcanzar, y la cola y las franjas se llenan antes de leerse.
//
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

// Los mapas de la fila fy de la pantalla pix con el borde b, hechos la primera
// vez que se piden en este relleno; da los libres.
Fila& mapa_de_fila(const std::uint8_t* pix, std::uint8_t b, int fy) {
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
    for (int g = 0; g < 8; ++g) cintura::mezcla8(d + 8 * g, palabra, BYTES[(bits >> (8 * g)) & 0xFF]);
}

// Pasados PRESUPUESTO trozos, la cola puede dejarse (por_franjas_con dice
// cuándo). Lo que ya rellenó son filas enteras de la región, que se vuelven
// a escribir igual. En su lugar se etiquetan los tramos de una franja de
// filas: cada fila se compara una vez con su vecina y se unen los tramos que
// se tocan. Una fila igual a su vecina comparte sus tramos y etiquetas y no
// se compara: cada tramo sólo toca a su gemelo. La franja crece, el doble
// cada vez, mientras la región de la semilla llegue a una de sus filas de
// borde; si no llega a ninguna, ya está entera.
constexpr std::size_t PRESUPUESTO = 2048;

struct Tramos {
    Fila inicios;  // el primer píxel de cada tramo de la fila
    std::array<std::uint16_t, PALABRAS> antes;  // tramos que empiezan antes de cada palabra
    std::uint32_t base, cuantos;  // etiqueta del primero, y cuántos hay
};
std::array<Tramos, ALTO> tramos;
// La fila cuyos tramos usa cada fila de la franja: ella misma o una vecina igual.
std::array<std::uint16_t, ALTO> de_fila{};
// El padre de cada etiqueta; una raíz es su propio padre. Como mucho, un
// tramo cada dos píxeles.
std::vector<std::uint32_t> padre;

// La instrucción de contar bits no está en la base de x86-64: sin ella, a
// mano (la función de la biblioteca del compilador es más lenta).
template <bool POPCNT>
constexpr unsigned bits_a_uno(std::uint64_t x) {
    if constexpr (POPCNT) return static_cast<unsigned>(__builtin_popcountll(x));
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}
// Las pruebas corren casi siempre con la instrucción y no pasan por la cuenta
// a mano: se comprueba al compilar.
static_assert(bits_a_uno<false>(0) == 0 && bits_a_uno<false>(~std::uint64_t{0}) == 64 &&
              bits_a_uno<false>(0x8000000000000001u) == 2 && bits_a_uno<false>(0xF0F0F0F0F0F0F0F0u) == 32 &&
              bits_a_uno<false>(0x0123456789ABCDEFu) == 32 && bits_a_uno<false>(0x7FFFFFFFFFFFFFFEu) == 62);

// Los bits a 1 de m que empiezan un tramo, también a través de las palabras.
inline Fila inicios_de(const Fila& m) {
    Fila s;
    std::uint64_t antes = 0;
    for (std::size_t w = 0; w < PALABRAS; ++w) {
        s[w] = m[w] & ~((m[w] << 1) | antes);
        antes = m[w] >> 63;
    }
    return s;
}

// La etiqueta del tramo que contiene la columna x (que no es borde): cuántos
// empiezan en ella o antes.
template <bool POPCNT>
inline std::uint32_t etiqueta(const Tramos& t, int x) {
    const auto w = static_cast<std::size_t>(x >> 6);
    const std::uint64_t hasta = (std::uint64_t{2} << (x & 63)) - 1;
    return t.base + t.antes[w] + bits_a_uno<POPCNT>(t.inicios[w] & hasta) - 1;
}

std::uint32_t raiz(std::uint32_t x) {
    while (padre[x] != x) x = padre[x] = padre[padre[x]];
    return x;
}

// Junta los conjuntos de x e y a la vez que los recorre, colgando cada paso
// del padre menor (la unión de Rem): los árboles quedan bajos sin llevar
// rangos. Dice si eran dos.
bool une(std::uint32_t x, std::uint32_t y) {
    while (padre[x] != padre[y]) {
        if (padre[x] < padre[y]) std::swap(x, y);
        if (padre[x] == x) {
            padre[x] = padre[y];
            return true;
        }
        const std::uint32_t z = padre[x];
        padre[x] = padre[y];
        x = z;
    }
    return false;
}

// La región de (sx, sy) por franjas, con los mapas de la cola (las filas que
// ésta ya rellenó, por lo que eran antes), si conviene: la cola sólo es lenta
// cuando cada trozo trae un tramo corto, como en los pasillos estrechos. Si
// los n trozos que lleva traen de media más de 1,5 tramos o más de 16 bits,
// cada paso de la cola ya toma mucho y es más rápida que las franjas, que
// pagan cada tramo y cada fila entera. Dice si lo ha hecho.
template <bool POPCNT>
[[gnu::always_inline]] inline bool por_franjas_con(std::uint8_t* pix, std::uint8_t b, int sx, int sy,
                                                   const Trozo* trozos, std::size_t n,
                                                   const std::array<std::uint64_t, 8>& trama) {
    std::size_t cuantos = 0, bits = 0;
    for (std::size_t k = 0; k < n; ++k) {
        cuantos += bits_a_uno<POPCNT>(trozos[k].bits & ~(trozos[k].bits << 1));
        bits += bits_a_uno<POPCNT>(trozos[k].bits);
    }
    if (2 * cuantos > 3 * n || bits > 16 * n) return false;
    if (padre.empty()) padre.resize(ALTO * (ANCHO / 2));
    std::uint32_t siguiente = 0, juntadas = 0;
    auto mapa = [&](int f) -> const Fila& {
        mapa_de_fila(pix, b, f);
        auto& m = sin_borde[static_cast<std::size_t>(f)];
        if (fila_es[static_cast<std::size_t>(f)] != Fila_es::con_mapa) m.fill(TODOS);
        return m;
    };
    auto tramos_propios = [&](int f) {
        Tramos& t = tramos[static_cast<std::size_t>(f)];
        t.inicios = inicios_de(sin_borde[static_cast<std::size_t>(f)]);
        t.base = siguiente;
        unsigned c = 0;
        for (std::size_t w = 0; w < PALABRAS; ++w) {
            t.antes[w] = static_cast<std::uint16_t>(c);
            c += bits_a_uno<POPCNT>(t.inicios[w]);
        }
        t.cuantos = c;
        for (std::uint32_t i = siguiente; i < siguiente + c; ++i) padre[i] = i;
        siguiente += c;
        de_fila[static_cast<std::size_t>(f)] = static_cast<std::uint16_t>(f);
    };
    // Mete en la franja la fila f, vecina de la v, que ya está.
    auto anade = [&](int f, int v) {
        const Fila& m = mapa(f);
        const std::size_t r = de_fila[static_cast<std::size_t>(v)];
        if (m == sin_borde[r]) {
            de_fila[static_cast<std::size_t>(f)] = static_cast<std::uint16_t>(r);
            return;
        }
        tramos_propios(f);
        // Cada tramo de lo que las dos filas tienen libre es el cruce de un
        // tramo de cada una: se unen por su primer píxel.
        Fila comun;
        for (std::size_t w = 0; w < PALABRAS; ++w) comun[w] = m[w] & sin_borde[r][w];
        const Fila cruces = inicios_de(comun);
        const Tramos& a = tramos[r];
        const Tramos& t = tramos[static_cast<std::size_t>(f)];
        for (std::size_t w = 0; w < PALABRAS; ++w)
            for (std::uint64_t s = cruces[w]; s != 0; s &= s - 1) {
                const int cx = static_cast<int>(64 * w) + __builtin_ctzll(s);
                juntadas += une(etiqueta<POPCNT>(a, cx), etiqueta<POPCNT>(t, cx));
            }
    };
    mapa(sy);
    tramos_propios(sy);
    const std::uint32_t semilla = etiqueta<POPCNT>(tramos[static_cast<std::size_t>(sy)], sx);
    auto llega = [&](int f) {
        const Tramos& t = tramos[de_fila[static_cast<std::size_t>(f)]];
        const std::uint32_t r = raiz(semilla);
        for (std::uint32_t i = t.base; i < t.base + t.cuantos; ++i)
            if (raiz(i) == r) return true;
        return false;
    };
    int arriba = sy, abajo = sy;
    for (int paso = 8;; paso *= 2) {
        const bool sube = arriba > 0 && llega(arriba), baja = abajo + 1 < ALTO && llega(abajo);
        if (!sube && !baja) break;
        if (sube)
            for (const int hasta = std::max(0, arriba - paso); arriba > hasta; --arriba) anade(arriba - 1, arriba);
        if (baja)
            for (const int hasta = std::min(ALTO - 1, abajo + paso); abajo < hasta; ++abajo) anade(abajo + 1, abajo);
    }
    // Lo que se rellena de cada fila con tramos propios, en libres, que la
    // cola ya no usa. Si todo lo de la franja es un solo conjunto, es su mapa.
    const std::uint32_t r = raiz(semilla);
    const bool toda = siguiente - juntadas == 1;
    for (int f = arriba; f <= abajo; ++f) {
        const auto d = static_cast<std::size_t>(f);
        if (de_fila[d] != d) continue;
        const Fila& m = sin_borde[d];
        if (toda) {
            libres[d] = m;
            continue;
        }
        // El primer píxel de cada tramo de la región; la suma lo corre por los
        // unos de su tramo y se para en el primer cero: lo que cambia es el tramo.
        const Tramos& t = tramos[d];
        std::uint32_t i = t.base;
        std::uint64_t acarreo = 0;
        for (std::size_t w = 0; w < PALABRAS; ++w) {
            std::uint64_t marcas = 0;
            for (std::uint64_t s = t.inicios[w]; s != 0; s &= s - 1)
                marcas |= (s & (0 - s)) & (0 - std::uint64_t{raiz(i++) == r});
            const std::uint64_t suma = m[w] + marcas, total = suma + acarreo;
            acarreo = (suma < m[w]) | (total < suma);
            libres[d][w] = (total ^ m[w]) & m[w];
        }
    }
    for (int f = arriba; f <= abajo; ++f) {
        const Fila& bits = libres[de_fila[static_cast<std::size_t>(f)]];
        std::uint8_t* const fila = pix + f * ANCHO;
        for (std::size_t w = 0; w < PALABRAS; ++w) escribe_bits(fila + 64 * w, bits[w], trama[static_cast<std::size_t>(f & 7)]);
    }
    return true;
}

#if defined(__x86_64__)
__attribute__((target("popcnt"))) bool por_franjas_popcnt(std::uint8_t* pix, std::uint8_t b, int sx, int sy,
                                                          const Trozo* trozos, std::size_t n,
                                                          const std::array<std::uint64_t, 8>& trama) {
    return por_franjas_con<true>(pix, b, sx, sy, trozos, n, trama);
}
#endif

// Fuera de x86-64 (wasm, arm64) no hay a quién preguntar: la cuenta portable.
bool por_franjas(std::uint8_t* pix, std::uint8_t b, int sx, int sy, const Trozo* trozos, std::size_t n,
                 const std::array<std::uint64_t, 8>& trama) {
#if defined(__x86_64__)
    static const bool con_popcnt = __builtin_cpu_supports("popcnt");
    if (con_popcnt) return por_franjas_popcnt(pix, b, sx, sy, trozos, n, trama);
#endif
    return por_franjas_con<false>(pix, b, sx, sy, trozos, n, trama);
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
    std::size_t n = 0, presupuesto = PRESUPUESTO;
    auto mapa_de = [pix, b](int fy) -> Fila& { return mapa_de_fila(pix, b, fy); };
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
        if (n > presupuesto) {
            if (por_franjas(pix, b, x, y, trozos, n, trama)) return;
            presupuesto = MAXIMO;
        }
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
