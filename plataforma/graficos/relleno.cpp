// floodfill por tramos, sin recursión y con un mapa de visitados: termina
// siempre, aunque el relleno deje los píxeles del color que tenían (mismo color
// que la región, tramas con bits a 0) o sea la pantalla entera.
//
// Cada tramo rellenado va de borde a borde de su fila (o al lado de la
// pantalla): una semilla sin visitar está entre dos bordes que nadie ha tocado
// aún, así que basta buscar el color del borde con memchr hacia cada lado. Por
// lo mismo, en las filas vecinas cada trozo entre bordes está entero visitado o
// entero sin visitar y se mira un solo píxel de cada uno.
#include <array>
#include <cstring>
#include <vector>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/graficos.h"

namespace plataforma::graficos {
namespace {

// Visitados, por filas; una fila sólo se borra la primera vez que la toca
// cada relleno, así un relleno pequeño no paga la pantalla entera.
std::array<std::uint8_t, ANCHO * ALTO> visto;
std::array<std::uint32_t, ALTO> vuelta_de_fila{};
std::uint32_t vuelta = 0;

std::uint8_t* visto_fila(int y) {
    std::uint8_t* v = visto.data() + y * ANCHO;
    if (vuelta_de_fila[static_cast<std::size_t>(y)] != vuelta) {
        std::memset(v, 0, ANCHO);
        vuelta_de_fila[static_cast<std::size_t>(y)] = vuelta;
    }
    return v;
}

struct Semilla {
    int x, y;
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
    // Un borde fuera de 0..15 no está en la pantalla: memchr no lo encuentra nunca.
    const int b = borde >= 0 && borde <= 15 ? borde : 256;

    static std::vector<Semilla> pila;  // se queda con su capacidad entre llamadas
    pila.clear();
    pila.push_back({x, y});
    while (!pila.empty()) {
        const Semilla s = pila.back();
        pila.pop_back();
        std::uint8_t* v = visto_fila(s.y);
        if (v[s.x]) continue;
        const std::uint8_t* fila = pix + s.y * ANCHO;
        const auto* izq = static_cast<const std::uint8_t*>(memrchr(fila, b, static_cast<std::size_t>(s.x)));
        const auto* der = static_cast<const std::uint8_t*>(
            std::memchr(fila + s.x, b, static_cast<std::size_t>(ANCHO - s.x)));
        const int l = izq ? static_cast<int>(izq - fila) + 1 : 0;
        const int r = der ? static_cast<int>(der - fila) - 1 : ANCHO - 1;
        std::memset(v + l, 1, static_cast<std::size_t>(r - l + 1));
        cintura::tramo(s.y, l, r, e.patron, e.colorrelleno);
        // Una semilla por cada trozo sin visitar de las filas vecinas que toca
        // a éste. Lo ya rellenado puede tener el color del borde y partirse en
        // más trozos, pero todos están visitados.
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= ALTO) continue;
            const std::uint8_t* vecina = pix + ny * ANCHO;
            const std::uint8_t* vv = visto_fila(ny);
            int i = l;
            while (i <= r) {
                if (vecina[i] == b) {  // saltar bordes seguidos
                    ++i;
                    continue;
                }
                if (!vv[i]) pila.push_back({i, ny});
                const auto* fin = static_cast<const std::uint8_t*>(
                    std::memchr(vecina + i, b, static_cast<std::size_t>(r - i + 1)));
                if (!fin) break;
                i = static_cast<int>(fin - vecina) + 1;
            }
        }
    }
}

}  // namespace plataforma::graficos
