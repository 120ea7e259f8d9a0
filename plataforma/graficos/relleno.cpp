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
// saca de otra forma (franjas.cpp): etiquetando los tramos de una franja de
// filas con una unión de conjuntos, sin orden de recorrido.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plataforma/graficos/biblioteca.h"
#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/relleno.h"

namespace plataforma::graficos {

namespace relleno {

std::array<Fila, ALTO> sin_borde{}, libres{};
std::array<Fila_es, ALTO> fila_es{};
std::array<std::uint32_t, ALTO> vuelta_de_fila{};
std::uint32_t vuelta = 0;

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


}  // namespace relleno

namespace {

using namespace relleno;

// Trozos tomados y aún por mirar sus vecinos (memoria de trabajo, como los mapas).
// Todos los bits de un trozo son de tramos enteros de su palabra, que no se
// reparten: no hay más trozos que tramos (uno cada dos píxeles) y trozos de
// tramo que cruzan de palabra.
constexpr std::size_t MAXIMO = ALTO * (ANCHO / 2 + PALABRAS);
std::vector<Trozo> cola;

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

// Un relleno por la cola de trozos, de la semilla a la región entera. Todo se
// queda en el marco de rellena(): la cuenta n y los punteros siguen en
// registros aunque cada fila entera escriba bytes que podrían tocarlos.
struct Cola {
    const std::uint8_t* pix;
    std::uint8_t b;
    // Copia local: las escrituras de bytes no obligan a releerlo.
    cintura::Rodillo rodillo;
    Trozo* trozos;
    std::size_t n = 0;

    [[gnu::always_inline]] Fila& mapa_de(int fy) const { return mapa_de_fila(pix, b, fy); }
    [[gnu::always_inline]] static bool con_mapa(int fy) { return fila_es[static_cast<std::size_t>(fy)] == Fila_es::con_mapa; }

    // Una fila entera se rellena ya, mientras está en la caché: su mapa está
    // hecho y ninguna otra fila la vuelve a leer. Si las siguientes en el
    // sentido 'paso' también son enteras, se toman seguidas: sólo la primera
    // y la última tienen vecinas por mirar.
    [[gnu::always_inline]] void toma_entera(int fy, int paso) {
        auto rellena_entera = [this](int f) {
            fila_es[static_cast<std::size_t>(f)] = Fila_es::entera_tomada;
            rodillo.tramo(f, 0, ANCHO - 1);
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
    }

    // Quita de la fila fy los tramos t de la palabra w y los mete en la cola;
    // si uno llega al lado de la palabra y sigue en la vecina, sigue también
    // por ella. 'padre' son los bits del trozo de la fila fy + atras que los
    // toma: si bajo t no hay en esa fila más que ellos y borde, no hay que
    // volver a mirarla (se sabe con el mapa sin_borde, que nadie escribe).
    [[gnu::always_inline]] void aplica(int fy, int w, std::uint64_t t, std::uint64_t padre = 0, int atras = 0) {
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
    }

    // Toma de la fila fy los tramos libres de la palabra w que tocan los bits s.
    [[gnu::always_inline]] void toma(int fy, int w, std::uint64_t s, int paso) {
        Fila& mapa = mapa_de(fy);
        if (!con_mapa(fy)) {
            if (fila_es[static_cast<std::size_t>(fy)] == Fila_es::entera_libre) toma_entera(fy, paso);
            return;
        }
        auto& d = mapa[static_cast<std::size_t>(w)];
        aplica(fy, w, tramos_de(d & s, d));
    }

    // Las filas vecinas del trozo t.
    [[gnu::always_inline]] void mira(const Trozo t) {
        if (t.palabra != PALABRAS && t.y > 0 && t.y + 1 < ALTO) {  // lo normal: las dos vecinas juntas
            if (t.atras != 0) {  // o sólo la de delante
                const int ny = t.y - t.atras;
                Fila& m = mapa_de(ny);
                if (con_mapa(ny)) {
                    const std::uint64_t d = m[t.palabra];
                    aplica(ny, t.palabra, tramos_de(d & t.bits, d), t.bits, t.atras);
                    return;
                }
            }
            const int ya = t.y - 1, yb = t.y + 1;
            Fila& ma = mapa_de(ya);
            Fila& mb = mapa_de(yb);
            if (con_mapa(ya) && con_mapa(yb)) {
                std::uint64_t ta = ma[t.palabra], tb = mb[t.palabra];
                tramos_de_dos(t.bits, ta, tb);
                aplica(ya, t.palabra, ta, t.bits, 1);
                aplica(yb, t.palabra, tb, t.bits, -1);
                return;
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
            else if (con_mapa(ny))
                for (int w = 0; w < PALABRAS; ++w)
                    if (mapa[static_cast<std::size_t>(w)] != 0) toma(ny, w, TODOS, ny - t.y);
        }
    }

    // La trama, en lo tomado de cada fila alcanzada con mapa.
    void escribe_lo_tomado() const {
        for (std::size_t f = 0; f < ALTO; ++f) {
            if (vuelta_de_fila[f] != vuelta || fila_es[f] != Fila_es::con_mapa) continue;
            const Fila& libre = libres[f];
            const Fila& sin = sin_borde[f];
            for (std::size_t w = 0; w < PALABRAS; ++w)
                escribe_bits(rodillo, static_cast<int>(f), static_cast<int>(w), sin[w] & ~libre[w]);
        }
    }
};

}  // namespace

void rellena(int x, int y, int borde) {
    if (!cintura::dentro(x, y)) return;
    std::uint8_t* const pix = pantalla().pixeles.data();
    if (pix[y * ANCHO + x] == borde) return;
    pantalla().cambia();
    if (++vuelta == 0) {  // la vuelta del contador: todas las filas se rehacen
        vuelta_de_fila.fill(0);
        vuelta = 1;
    }
    if (cola.empty()) cola.resize(MAXIMO + 1);  // y el hueco que se escribe sin contarlo
    // Un borde fuera de 0..15 no está en la pantalla: se busca un byte que
    // ningún píxel tiene.
    Cola c{pix, static_cast<std::uint8_t>(borde >= 0 && borde <= 15 ? borde : 0xFF),
           cintura::Rodillo(estado().patron, estado().colorrelleno), cola.data()};
    c.toma(y, x >> 6, std::uint64_t{1} << (x & 63), 0);
    // En el orden en que entran: cada trozo no espera al anterior, y el
    // procesador adelanta varios a la vez.
    std::size_t presupuesto = PRESUPUESTO;
    for (std::size_t i = 0; i < c.n; ++i) {
        if (c.n > presupuesto) {
            if (por_franjas(c.b, x, y, c.trozos, c.n, c.rodillo)) return;
            presupuesto = MAXIMO;
        }
        c.mira(c.trozos[i]);
    }
    c.escribe_lo_tomado();
}

}  // namespace plataforma::graficos
