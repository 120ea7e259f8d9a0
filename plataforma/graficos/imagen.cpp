// getimage y putimage: rectángulos de la pantalla copiados a memoria y de
// vuelta. La imagen es el ancho y el alto menos uno, en 16 bits con el byte
// bajo primero, y después las filas de arriba abajo, un byte por píxel.
#include <algorithm>
#include <cstring>

#include "plataforma/graficos/biblioteca.h"
#include "plataforma/graficos/cintura.h"

namespace plataforma::graficos {

namespace {

constexpr std::size_t CABECERA = 4;

// El rectángulo (con las esquinas en cualquier orden) recortado a la pantalla;
// false si no queda nada de él.
bool recorta(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ANCHO - 1);
    y2 = std::min(y2, ALTO - 1);
    return x1 <= x2 && y1 <= y2;
}

void pon_palabra(std::uint8_t* d, int v) {
    d[0] = static_cast<std::uint8_t>(v & 0xFF);
    d[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
int palabra(const std::uint8_t* d) { return d[0] | d[1] << 8; }

}  // namespace

std::size_t tamano_imagen(int x1, int y1, int x2, int y2) {
    if (!recorta(x1, y1, x2, y2)) return CABECERA;
    return CABECERA + static_cast<std::size_t>(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1);
}

void copia_imagen(int x1, int y1, int x2, int y2, void* imagen) {
    auto* d = static_cast<std::uint8_t*>(imagen);
    if (!recorta(x1, y1, x2, y2)) {
        // Una imagen vacía: quien la ponga no pinta nada.
        pon_palabra(d, 0xFFFF);
        pon_palabra(d + 2, 0xFFFF);
        return;
    }
    const int ancho = x2 - x1 + 1, alto = y2 - y1 + 1;
    pon_palabra(d, ancho - 1);
    pon_palabra(d + 2, alto - 1);
    d += CABECERA;
    const std::uint8_t* p = pantalla().pixeles.data();
    for (int y = y1; y <= y2; ++y, d += ancho) std::memcpy(d, p + y * ANCHO + x1, static_cast<std::size_t>(ancho));
}

void pon_imagen(int x, int y, const void* imagen, int operacion) {
    const auto* s = static_cast<const std::uint8_t*>(imagen);
    const int ancho = palabra(s) + 1, alto = palabra(s + 2) + 1;
    if (ancho > ANCHO || alto > ALTO) return;  // la imagen vacía, o una que no es de la pantalla
    s += CABECERA;
    // Lo que cae fuera de la pantalla se recorta.
    const int x1 = std::max(x, 0), y1 = std::max(y, 0);
    const int x2 = std::min(x + ancho - 1, ANCHO - 1), y2 = std::min(y + alto - 1, ALTO - 1);
    if (x1 > x2 || y1 > y2) return;
    pantalla().cambia();
    std::uint8_t* p = pantalla().pixeles.data();
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    for (int fila = y1; fila <= y2; ++fila) {
        const std::uint8_t* o = s + static_cast<std::size_t>(fila - y) * static_cast<std::size_t>(ancho) + (x1 - x);
        std::uint8_t* d = p + fila * ANCHO + x1;
        switch (operacion) {
        case 1: for (std::size_t i = 0; i < n; ++i) d[i] ^= o[i] & 15; break;
        case 2: for (std::size_t i = 0; i < n; ++i) d[i] |= o[i] & 15; break;
        case 3: for (std::size_t i = 0; i < n; ++i) d[i] &= o[i] & 15; break;
        case 4: for (std::size_t i = 0; i < n; ++i) d[i] = ~o[i] & 15; break;
        default: for (std::size_t i = 0; i < n; ++i) d[i] = o[i] & 15; break;
        }
    }
}

}  // namespace plataforma::graficos
