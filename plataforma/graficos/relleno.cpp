// floodfill por tramos, sin recursión y con un mapa de visitados: termina
// siempre, aunque el relleno deje los píxeles del color que tenían (mismo color
// que la región, tramas con bits a 0) o sea la pantalla entera.
//
// Cada tramo rellenado va de borde a borde de su fila (o al lado de la
// pantalla): una semilla sin visitar está entre dos bordes que nadie ha tocado
// aún, así que basta buscar el color del borde con memchr hacia cada lado. Por
// lo mismo, en las filas vecinas cada trozo entre bordes está entero visitado o
// entero sin visitar y se mira un solo píxel de cada uno. De la fila de la que
// vino un tramo sólo se mira lo que sobresale del tramo padre, que ya está
// relleno.
#include <array>
#include <cstring>
#include <vector>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/graficos.h"

namespace plataforma::graficos {
namespace {

// Visitados, un bit por píxel (10 palabras por fila): marcar un tramo cuesta
// poco más que unas pocas palabras. Una fila se borra la primera vez que la
// toca cada relleno, así un relleno pequeño no paga la pantalla entera.
constexpr int PALABRAS = ANCHO / 64;
static_assert(ANCHO % 64 == 0);
std::array<std::uint64_t, PALABRAS * ALTO> visto{};
std::array<std::uint32_t, ALTO> vuelta_de_fila{};
std::uint32_t vuelta = 0;

std::uint64_t* visto_fila(int y) {
    std::uint64_t* v = visto.data() + y * PALABRAS;
    if (vuelta_de_fila[static_cast<std::size_t>(y)] != vuelta) {
        for (int i = 0; i < PALABRAS; ++i) v[i] = 0;
        vuelta_de_fila[static_cast<std::size_t>(y)] = vuelta;
    }
    return v;
}

bool visitado(const std::uint64_t* v, int x) { return (v[x >> 6] >> (x & 63)) & 1u; }

void marca_tramo(std::uint64_t* v, int l, int r) {
    const int wl = l >> 6, wr = r >> 6;
    const std::uint64_t desde = ~std::uint64_t{0} << (l & 63);
    const std::uint64_t hasta = ~std::uint64_t{0} >> (63 - (r & 63));
    if (wl == wr) {
        v[wl] |= desde & hasta;
        return;
    }
    v[wl] |= desde;
    for (int i = wl + 1; i < wr; ++i) v[i] = ~std::uint64_t{0};
    v[wr] |= hasta;
}

struct Semilla {
    int x, y;
    int sentido;         // +1 si viene de la fila de arriba, -1 de la de abajo, 0 la primera
    int padrel, padrer;  // tramo de la fila de la que viene
    // Lo que la siembra ya vio de la fila: l es el extremo izquierdo si se
    // conoce (si no, -1) y r el derecho si se conoce; si no, hasta r no hay borde.
    int l, r;
    bool rconocido;
};

}  // namespace

void rellena(int x, int y, int borde) {
    if (!cintura::dentro(x, y)) return;
    const std::uint8_t* pix = pantalla().pixeles.data();
    if (pix[y * ANCHO + x] == borde) return;
    cintura::cambia();
    const Estado& e = estado();
    if (++vuelta == 0) {  // la vuelta del contador: todas las filas se borrarán
        vuelta_de_fila.fill(0);
        vuelta = 1;
    }
    // Un borde fuera de 0..15 no está en la pantalla: se busca un byte que
    // ningún píxel tiene (memchr mira sólo el byte bajo: 256 sería el negro).
    const int b = borde >= 0 && borde <= 15 ? borde : 0xFF;

    static std::vector<Semilla> pila;  // se queda con su capacidad entre llamadas
    pila.clear();
    // Siembra en la fila ny los trozos sin visitar entre las columnas desde y hasta.
    auto siembra = [&](int ny, int desde, int hasta, int sentido, int l, int r) {
        if (ny < 0 || ny >= ALTO || desde > hasta) return;
        const std::uint8_t* fila = pix + ny * ANCHO;
        const std::uint64_t* v = visto_fila(ny);
        int i = desde;
        while (i <= hasta) {
            if (fila[i] == b) {  // saltar bordes seguidos
                ++i;
                continue;
            }
            // Un trozo sin visitar está intacto: el borde que lo precede o lo
            // sigue en la fila es su extremo de verdad, y no hay que buscarlo otra vez.
            const auto* fin = static_cast<const std::uint8_t*>(
                std::memchr(fila + i, b, static_cast<std::size_t>(hasta - i + 1)));
            const int fin_i = fin ? static_cast<int>(fin - fila) : -1;
            if (!visitado(v, i))
                pila.push_back({i, ny, sentido, l, r, i > desde ? i : -1, fin ? fin_i - 1 : hasta, fin != nullptr});
            if (!fin) break;
            i = fin_i + 1;
        }
    };
    pila.push_back({x, y, 0, x, x, -1, x - 1, false});
    while (!pila.empty()) {
        const Semilla s = pila.back();
        pila.pop_back();
        std::uint64_t* v = visto_fila(s.y);
        if (visitado(v, s.x)) continue;
        const std::uint8_t* fila = pix + s.y * ANCHO;
        int l = s.l, r = s.r;
        if (l < 0) {
            const auto* izq = static_cast<const std::uint8_t*>(memrchr(fila, b, static_cast<std::size_t>(s.x)));
            l = izq ? static_cast<int>(izq - fila) + 1 : 0;
        }
        if (!s.rconocido) {
            const auto* der = static_cast<const std::uint8_t*>(
                std::memchr(fila + r + 1, b, static_cast<std::size_t>(ANCHO - r - 1)));
            r = der ? static_cast<int>(der - fila) - 1 : ANCHO - 1;
        }
        marca_tramo(v, l, r);
        cintura::tramo(s.y, l, r, e.patron, e.colorrelleno);
        // Hacia delante, todo el tramo; hacia atrás, lo que sobresale del padre.
        // Lo ya rellenado puede tener el color del borde y partirse en más
        // trozos, pero todos están visitados.
        if (s.sentido == 0) {
            siembra(s.y - 1, l, r, -1, l, r);
            siembra(s.y + 1, l, r, +1, l, r);
        } else {
            siembra(s.y + s.sentido, l, r, s.sentido, l, r);
            siembra(s.y - s.sentido, l, s.padrel - 1, -s.sentido, l, r);
            siembra(s.y - s.sentido, s.padrer + 1, r, -s.sentido, l, r);
        }
    }
}

}  // namespace plataforma::graficos
