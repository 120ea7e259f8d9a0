// floodfill por tramos, sin recursión: termina siempre, aunque el relleno deje
// los píxeles del color que tenían (mismo color que la región, tramas con bits
// a 0) o sea la pantalla entera.
//
// Una fila se parte en tramos de borde a borde la primera vez que el relleno
// llega a ella. La región es la de los tramos unidos por columnas comunes con
// los de las filas vecinas, recorrida desde el tramo de la semilla con una
// pila; cada tramo entra en ella una vez y se rellena de una vez. Si el relleno
// puede escribir el color del borde, las filas se parten antes de tocarlas;
// si no (lo normal), lo rellenado sigue sin ser borde y da igual.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/graficos.h"

namespace plataforma::graficos {
namespace {

constexpr std::uint64_t UNOS = 0x0101010101010101u, BAJOS = 0x7F7F7F7F7F7F7F7Fu;
constexpr int PALABRAS = ANCHO / 64, BLOQUES = ANCHO / 8;
static_assert(ANCHO % 64 == 0);

// Los bytes a cero de v, exactos, como su bit alto.
inline std::uint64_t ceros(std::uint64_t v) { return ~(((v & BAJOS) + BAJOS) | v | BAJOS); }

// Bits a 1 de cada byte.
constexpr std::array<std::uint8_t, 256> BITS = [] {
    std::array<std::uint8_t, 256> b{};
    for (unsigned i = 0; i < 256; ++i) b[i] = static_cast<std::uint8_t>((i & 1) + b[i / 2]);
    return b;
}();

// Si hay algún byte del borde en las columnas de l a r de la fila.
inline bool hay_borde(const std::uint8_t* fila, int l, int r, std::uint64_t rep) {
    const int n = r - l + 1;
    if (n <= 8 && l + 8 <= ANCHO) {
        std::uint64_t v;
        std::memcpy(&v, fila + l, 8);
        return (ceros(v ^ rep) & (~std::uint64_t{0} >> (64 - 8 * n))) != 0;
    }
    return std::memchr(fila + l, static_cast<std::uint8_t>(rep), static_cast<std::size_t>(n)) != nullptr;
}

struct Tramo {
    std::uint16_t l, r;  // columnas, ambas incluidas
};

// Tramos de las filas ya partidas en este relleno: los de la fila y van de
// desde[y] a desde[y] + cuantos[y]; visto[k] dice si el tramo k ya se ha
// metido en la pila. vuelta_de_fila[y] == vuelta si la fila y ya está partida.
// Como mucho hay un tramo por cada dos píxeles.
constexpr std::size_t MAXIMO = ANCHO * ALTO / 2;
std::vector<Tramo> tramos;
std::vector<std::uint8_t> visto;
std::vector<std::uint64_t> pila;  // cada tramo entra una vez como mucho
std::array<std::uint32_t, ALTO> desde{}, cuantos{}, vuelta_de_fila{};
std::uint32_t vuelta = 0;
// Índice grueso de cada fila: para cada bloque de 8 columnas, el primer tramo
// de la fila (contado desde desde[y]) que acaba en el bloque o más allá. Desde
// él, el tramo que se busca está a unos pocos pasos.
std::array<std::uint16_t, BLOQUES * ALTO> bloque{};

// Parte la fila y en tramos sin el byte del borde (repetido en los 8 de rep),
// a continuación de los 'hechos' que ya hay; devuelve cuántos hay luego.
// La fila se lee de 8 en 8 bytes y se vuelve un mapa de bits de bordes; los
// comienzos y finales de tramo salen de él por bits, sin una rama por píxel ni
// por tramo, que en una fila llena de bordes se fallaría a cada paso.
std::size_t parte_fila(const std::uint8_t* pix, int y, std::uint64_t rep, std::size_t hechos) {
    const auto f = static_cast<std::size_t>(y);
    vuelta_de_fila[f] = vuelta;
    desde[f] = static_cast<std::uint32_t>(hechos);
    const std::uint8_t* fila = pix + y * ANCHO;
    std::uint16_t* const b = bloque.data() + y * BLOQUES;
    if (!std::memchr(fila, static_cast<std::uint8_t>(rep), ANCHO)) {  // la fila entera es un tramo
        tramos[hechos] = {0, ANCHO - 1};
        std::fill(b, b + BLOQUES, std::uint16_t{0});
        cuantos[f] = 1;
        visto[hechos] = 0;
        return hechos + 1;
    }
    std::array<std::uint64_t, PALABRAS> libre{};
    for (int w = 0; w < PALABRAS; ++w) {
        std::uint64_t m = 0;
        for (int c = 0; c < 8; ++c) {
            std::uint64_t v;
            std::memcpy(&v, fila + 64 * w + 8 * c, 8);
            // Los bits altos de los bytes del borde, juntados en un byte.
            m |= (((ceros(v ^ rep) >> 7) * 0x0102040810204080u) >> 56) << (8 * c);
        }
        libre[static_cast<std::size_t>(w)] = ~m;
    }
    Tramo* t = tramos.data() + hechos;
    std::size_t nl = 0, nr = 0;
    for (int w = 0; w < PALABRAS; ++w) {
        const std::uint64_t m = libre[static_cast<std::size_t>(w)];
        const std::uint64_t antes = w > 0 ? libre[static_cast<std::size_t>(w - 1)] >> 63 : 0;
        const std::uint64_t despues = w + 1 < PALABRAS ? libre[static_cast<std::size_t>(w + 1)] << 63 : 0;
        std::uint64_t empieza = m & ~((m << 1) | antes);
        std::uint64_t acaba = m & ~((m >> 1) | despues);
        // Tramos que acaban antes de cada bloque de la palabra.
        std::size_t antes_del_bloque = nr;
        for (int c = 0; c < 8; ++c) {
            b[8 * w + c] = static_cast<std::uint16_t>(antes_del_bloque);
            antes_del_bloque += BITS[(acaba >> (8 * c)) & 0xFF];
        }
        for (; empieza; empieza &= empieza - 1) t[nl++].l = static_cast<std::uint16_t>(64 * w + __builtin_ctzll(empieza));
        for (; acaba; acaba &= acaba - 1) t[nr++].r = static_cast<std::uint16_t>(64 * w + __builtin_ctzll(acaba));
    }
    cuantos[f] = static_cast<std::uint32_t>(nl);
    std::memset(visto.data() + hechos, 0, nl);
    return hechos + nl;
}

}  // namespace

void rellena(int x, int y, int borde) {
    if (!cintura::dentro(x, y)) return;
    std::uint8_t* const pix = pantalla().pixeles.data();
    if (pix[y * ANCHO + x] == borde) return;
    cintura::cambia();
    const Estado& e = estado();
    if (++vuelta == 0) {  // la vuelta del contador: todas las filas se parten otra vez
        vuelta_de_fila.fill(0);
        vuelta = 1;
    }
    // Un borde fuera de 0..15 no está en la pantalla: se busca un byte que
    // ningún píxel tiene.
    const std::uint64_t rep = UNOS * static_cast<std::uint8_t>(borde >= 0 && borde <= 15 ? borde : 0xFF);
    const std::array<std::uint64_t, 8> trama = cintura::filas_de_trama(e.patron, e.colorrelleno);
    const auto b = static_cast<std::uint8_t>(rep);
    // Si el relleno no escribe nunca el color del borde, lo ya rellenado sigue
    // sin ser borde: una fila se puede partir o mirar tal como esté, rellena o
    // no. Es lo de casi siempre.
    const bool sin_borde = std::none_of(trama.begin(), trama.end(), [rep](std::uint64_t w) { return ceros(w ^ rep) != 0; });
    if (tramos.empty()) {
        tramos.resize(MAXIMO);
        visto.resize(MAXIMO);
        pila.resize(MAXIMO);
    }
    // Todo lo que usa el bucle, en variables locales: los píxeles son bytes y
    // cualquier escritura podría tocar lo que está en memoria. La pila lleva
    // en una sola palabra cada tramo con su fila, la fila de la que viene
    // (arriba, abajo o ninguna) y las columnas del tramo que lo metió: en esa
    // fila sólo se mira lo que sobresale de él, que ya está visitado.
    Tramo* const t0 = tramos.data();
    std::uint8_t* const vistos = visto.data();
    std::uint64_t* const cima = pila.data();
    std::size_t n = 0, hechos = parte_fila(pix, y, rep, 0);
    static_assert(ALTO <= 512 && ANCHO <= 1024 && MAXIMO < (std::size_t{1} << 23));
    enum : std::uint64_t { NINGUNA = 0, ARRIBA = 1, ABAJO = 2 };
    auto mete = [cima, &n](std::uint64_t k, int fy, std::uint64_t de, const Tramo& padre) {
        cima[n++] = k | std::uint64_t(fy) << 23 | de << 32 | std::uint64_t{padre.l} << 34 | std::uint64_t{padre.r} << 44;
    };
    {
        const Tramo* t = t0 + desde[static_cast<std::size_t>(y)];
        const Tramo* s = std::lower_bound(t, t + cuantos[static_cast<std::size_t>(y)], x,
                                          [](const Tramo& a, int v) { return a.r < v; });
        const auto k = static_cast<std::uint64_t>(s - t0);
        vistos[k] = 1;
        mete(k, y, NINGUNA, *s);
    }
    while (n > 0) {
        const std::uint64_t cosa = cima[--n];
        const std::size_t k = cosa & ((1u << 23) - 1);
        const int fy = static_cast<int>((cosa >> 23) & 511u);
        const std::uint64_t de = (cosa >> 32) & 3u;
        const int pl = static_cast<int>((cosa >> 34) & 1023u), pr = static_cast<int>((cosa >> 44) & 1023u);
        const Tramo t = t0[k];
        cintura::llena_tramo(pix + fy * ANCHO, t.l, t.r, trama[static_cast<std::size_t>(fy & 7)]);
        // Mete los tramos sin visitar de la fila ny que tocan las columnas de a a b.
        auto vecinos = [&](int ny, int a, int b, std::uint64_t nde) {
            if (ny < 0 || ny >= ALTO || a > b) return;
            const auto f = static_cast<std::size_t>(ny);
            if (vuelta_de_fila[f] != vuelta) hechos = parte_fila(pix, ny, rep, hechos);
            const Tramo* v = t0 + desde[f];
            const Tramo* const fin = v + cuantos[f];
            v += bloque[f * BLOQUES + static_cast<std::size_t>(a >> 3)];
            while (v != fin && v->r < a) ++v;
            for (; v != fin && v->l <= b; ++v) {
                const auto kv = static_cast<std::uint64_t>(v - t0);
                if (vistos[kv]) continue;
                vistos[kv] = 1;
                mete(kv, ny, nde, t);
            }
        };
        if (de == NINGUNA) {
            vecinos(fy - 1, t.l, t.r, ABAJO);
            vecinos(fy + 1, t.l, t.r, ARRIBA);
            continue;
        }
        const int paso = de == ARRIBA ? 1 : -1;
        vecinos(fy - paso, t.l, pl - 1, de == ARRIBA ? ABAJO : ARRIBA);
        vecinos(fy - paso, pr + 1, t.r, de == ARRIBA ? ABAJO : ARRIBA);
        // Mientras la fila de delante siga con un tramo de las mismas columnas
        // (un pasillo, el lado de una figura), es el único vecino de los dos
        // lados y se rellena aquí mismo, sin pasar por la pila.
        int cy = fy;
        if (sin_borde) {
            // Basta mirar la fila: bordes justo a los lados y ninguno entre medias.
            for (int ny = cy + paso; ny >= 0 && ny < ALTO; ny += paso) {
                const std::uint8_t* fila = pix + ny * ANCHO;
                if ((t.l > 0 && fila[t.l - 1] != b) || (t.r < ANCHO - 1 && fila[t.r + 1] != b) ||
                    hay_borde(fila, t.l, t.r, rep))
                    break;
                cintura::llena_tramo(pix + ny * ANCHO, t.l, t.r, trama[static_cast<std::size_t>(ny & 7)]);
                cy = ny;
            }
            vecinos(cy + paso, t.l, t.r, de);
            continue;
        }
        for (int ny = cy + paso; ny >= 0 && ny < ALTO; ny += paso) {
            const auto f = static_cast<std::size_t>(ny);
            if (vuelta_de_fila[f] != vuelta) hechos = parte_fila(pix, ny, rep, hechos);
            const Tramo* v = t0 + desde[f];
            const Tramo* const fin = v + cuantos[f];
            v += bloque[f * BLOQUES + static_cast<std::size_t>(t.l >> 3)];
            while (v != fin && v->r < t.l) ++v;
            if (v == fin || v->l != t.l || v->r != t.r || vistos[v - t0]) break;
            vistos[v - t0] = 1;
            cintura::llena_tramo(pix + ny * ANCHO, t.l, t.r, trama[static_cast<std::size_t>(ny & 7)]);
            cy = ny;
        }
        vecinos(cy + paso, t.l, t.r, de);
    }
}

}  // namespace plataforma::graficos
