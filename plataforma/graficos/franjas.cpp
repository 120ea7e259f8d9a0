// floodfill por franjas de filas: la región de la semilla sin orden de
// recorrido, para las regiones de pasillos estrechos en las que la cola de
// trozos (relleno.cpp) da un trozo por tramo y cada uno espera al anterior.
//
// Pasados PRESUPUESTO trozos, la cola puede dejarse (por_franjas_con dice
// cuándo). Lo que ya rellenó son filas enteras de la región, que se vuelven
// a escribir igual. En su lugar se etiquetan los tramos de una franja de
// filas: cada fila se compara una vez con su vecina y se unen los tramos que
// se tocan. Una fila igual a su vecina comparte sus tramos y etiquetas y no
// se compara: cada tramo sólo toca a su gemelo. La franja crece, el doble
// cada vez, mientras la región de la semilla llegue a una de sus filas de
// borde; si no llega a ninguna, ya está entera.
//
// Invariantes de las que depende la cuenta, citadas por su número donde se usan:
//
// (1) Los mapas sin_borde de las filas son los de la pantalla de antes del
//     relleno. La cola sólo ha escrito filas enteras de la región (las que
//     no tienen borde), que las franjas vuelven a escribir igual, y las filas
//     con mapa no se escriben hasta el final.
// (2) Un tramo es una racha de bits a 1 de sin_borde en una fila, que no
//     cruza de fila. Su etiqueta es la base de la fila más su número en ella:
//     cuántos tramos empiezan en su columna o antes (bits_a_uno de los
//     comienzos). Cada fila tiene como mucho ANCHO/2 tramos, así que las
//     etiquetas de la pantalla entera caben en padre.
// (3) Dos tramos de filas vecinas se tocan si y sólo si el AND de las dos
//     filas tiene un tramo dentro de los dos; cada tramo del AND está dentro
//     de uno solo de cada fila, y basta unir los de su primer píxel.
// (4) Una fila igual a su vecina usa sus tramos y etiquetas (de_fila): cada
//     tramo sólo toca a su gemelo, con el que ya es uno.
// (5) Una región que no llega a ninguna de las dos filas de los bordes de la
//     franja está entera dentro: para salir tendría que cruzarlas.
// (6) La unión de Rem cuelga cada paso del padre menor: un padre nunca es
//     mayor que su hijo, y raiz acorta el camino a medias sin romperlo.
// (7) Sumar a un mapa el primer bit de un tramo lo corre por sus unos hasta
//     el primer cero: (m + marcas) ^ m, dentro de m, son los tramos marcados,
//     también a través de las palabras con el acarreo.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "plataforma/graficos/relleno.h"

namespace plataforma::graficos::relleno {
namespace {

struct Tramos {
    Fila inicios;  // el primer píxel de cada tramo de la fila
    std::array<std::uint16_t, PALABRAS> antes;  // tramos que empiezan antes de cada palabra
    std::uint32_t base, cuantos;  // etiqueta del primero, y cuántos hay
};
std::array<Tramos, ALTO> tramos;
// La fila cuyos tramos usa cada fila de la franja: ella misma o una vecina igual.
std::array<std::uint16_t, ALTO> de_fila{};
// El padre de cada etiqueta; una raíz es su propio padre. Como mucho, un
// tramo cada dos píxeles (2).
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
// empiezan en ella o antes (2).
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
// rangos (6). Dice si eran dos.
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
[[gnu::always_inline]] inline bool por_franjas_con(std::uint8_t b, int sx, int sy, const Trozo* trozos, std::size_t n,
                                                   const cintura::Rodillo& dado) {
    std::size_t cuantos = 0, bits = 0;
    for (std::size_t k = 0; k < n; ++k) {
        cuantos += bits_a_uno<POPCNT>(trozos[k].bits & ~(trozos[k].bits << 1));
        bits += bits_a_uno<POPCNT>(trozos[k].bits);
    }
    if (2 * cuantos > 3 * n || bits > 16 * n) return false;
    const cintura::Rodillo rodillo = dado;  // copia local: cada píxel escrito podría tocarlo
    const std::uint8_t* const pix = rodillo.pixeles();
    if (padre.empty()) padre.resize(ALTO * (ANCHO / 2));
    std::uint32_t siguiente = 0, juntadas = 0;
    // El mapa de la fila como era antes del relleno (1): una fila sin borde, toda libre.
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
    // Mete en la franja la fila f, vecina de la v, que ya está; una fila igual
    // a la vecina no se compara (4).
    auto anade = [&](int f, int v) {
        const Fila& m = mapa(f);
        const std::size_t r = de_fila[static_cast<std::size_t>(v)];
        if (m == sin_borde[r]) {
            de_fila[static_cast<std::size_t>(f)] = static_cast<std::uint16_t>(r);
            return;
        }
        tramos_propios(f);
        // Cada tramo de lo que las dos filas tienen libre es el cruce de un
        // tramo de cada una: se unen por su primer píxel (3).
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
    // La franja crece mientras la región llegue a alguno de sus bordes (5).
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
        // unos de su tramo y se para en el primer cero: lo que cambia es el tramo (7).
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
        for (int w = 0; w < PALABRAS; ++w) escribe_bits(rodillo, f, w, bits[static_cast<std::size_t>(w)]);
    }
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("popcnt"))) bool por_franjas_popcnt(std::uint8_t b, int sx, int sy, const Trozo* trozos,
                                                          std::size_t n, const cintura::Rodillo& rodillo) {
    return por_franjas_con<true>(b, sx, sy, trozos, n, rodillo);
}
#endif

}  // namespace

// Fuera de x86 (wasm, arm64) no hay a quién preguntar: la cuenta portable.
bool por_franjas(std::uint8_t b, int sx, int sy, const Trozo* trozos, std::size_t n, const cintura::Rodillo& rodillo) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool con_popcnt = __builtin_cpu_supports("popcnt");
    if (con_popcnt) return por_franjas_popcnt(b, sx, sy, trozos, n, rodillo);
#endif
    return por_franjas_con<false>(b, sx, sy, trozos, n, rodillo);
}

}  // namespace plataforma::graficos::relleno
