// La cintura de los píxeles y las rutinas sencillas que usa el texto.
#include "plataforma/graficos/cintura.h"

#include <array>
#include <cstring>

#include "plataforma/graficos/raster.h"
#include "plataforma/graficos/tramas.h"
#include "plataforma/graficos/geometria.h"

namespace plataforma::graficos::cintura {
namespace {

// Sello de la figura en curso por píxel: sólo lo usa el modo exclusivo.
std::array<std::uint32_t, ANCHO * ALTO> sellos{};
std::uint32_t figura = 0;

// Las 8 filas de la trama en vigor como palabras de 8 píxeles ya coloreados:
// la fila y de la trama, desde una columna múltiplo de 8.
struct CuadroTrama {
    int patron = -1, color = -1;
    std::array<std::uint64_t, 8> filas{};
};
CuadroTrama cache;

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

}  // namespace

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

void tramo(int y, int x1, int x2, int patron, int color) {
    if (y < 0 || y >= ALTO) return;
    if (x1 < 0) x1 = 0;
    if (x2 >= ANCHO) x2 = ANCHO - 1;
    if (x1 > x2) return;
    std::uint8_t* destino = pantalla().pixeles.data() + y * ANCHO + x1;
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    llena_fila(destino, x1, n, cuadro_de(patron, color).filas[static_cast<std::size_t>(y & 7)]);
}

void bloque(int x1, int y1, int x2, int y2, int patron, int color) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 >= ANCHO) x2 = ANCHO - 1;
    if (y2 >= ALTO) y2 = ALTO - 1;
    if (x1 > x2 || y1 > y2) return;
    std::uint8_t* pix = pantalla().pixeles.data();
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    if (n == ANCHO && (patron == 0 || patron == 1)) {  // filas enteras seguidas: un solo memset
        std::memset(pix + y1 * ANCHO, patron == 1 ? color : 0, n * static_cast<std::size_t>(y2 - y1 + 1));
        return;
    }
    const CuadroTrama& cuadro = cuadro_de(patron, color);
    for (int y = y1; y <= y2; ++y)
        llena_fila(pix + y * ANCHO + x1, x1, n, cuadro.filas[static_cast<std::size_t>(y & 7)]);
}

}  // namespace plataforma::graficos::cintura

namespace plataforma::raster {

void pixel(int x, int y, int color) {
    graficos::cintura::cambia();
    graficos::cintura::Pincel(color, false)(x, y);
}

void linea_simple(int x1, int y1, int x2, int y2, int color) {
    graficos::cintura::cambia();
    const graficos::cintura::Pincel pinta(color, false);
    graficos::geometria::linea(x1, y1, x2, y2, [&pinta](int x, int y, unsigned, bool) { pinta(x, y); });
}

}  // namespace plataforma::raster
