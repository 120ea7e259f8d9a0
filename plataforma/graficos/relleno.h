// Uso interno del relleno (floodfill): lo que comparten la cola de trozos,
// en relleno.cpp, y las franjas de filas, en franjas.cpp, que la sustituyen
// en las regiones de pasillos estrechos.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plataforma/graficos/cintura.h"
#include "plataforma/pantalla.h"

namespace plataforma::graficos::relleno {

inline constexpr int PALABRAS = ANCHO / 64;
static_assert(ANCHO % 64 == 0);
using Fila = std::array<std::uint64_t, PALABRAS>;
inline constexpr std::uint64_t TODOS = ~std::uint64_t{0};

// Todo lo de aquí es de trabajo, nunca estado: memoria de un solo relleno
// que se guarda para no pedirla en cada uno. Un relleno no lee nada que no
// haya escrito él: la vuelta nueva deja todas las filas por alcanzar, y la
// cola y las franjas se llenan antes de leerse.
//
// Mapas de cada fila ya alcanzada en este relleno (bit x de la palabra x/64):
// sin_borde, lo que no es borde; libres, lo que además nadie ha tomado.
// vuelta_de_fila[y] == vuelta si la fila y ya tiene sus mapas.
extern std::array<Fila, ALTO> sin_borde, libres;
// Una fila sin ningún borde no lleva mapas: se toma entera de una vez, como
// un solo trozo.
enum class Fila_es : std::uint8_t { con_mapa, entera_libre, entera_tomada };
extern std::array<Fila_es, ALTO> fila_es;
extern std::array<std::uint32_t, ALTO> vuelta_de_fila;
extern std::uint32_t vuelta;

// El mapa de la fila: 1 donde el píxel no es el borde.
void haz_mapa(const std::uint8_t* fila, std::uint8_t borde, Fila& mapa);

// Los mapas de la fila fy de la pantalla pix con el borde b, hechos la primera
// vez que se piden en este relleno; da los libres.
inline Fila& mapa_de_fila(const std::uint8_t* pix, std::uint8_t b, int fy) {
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

// Trozos tomados y aún por mirar sus vecinos; palabra == PALABRAS es la
// fila entera. Un trozo cuyos bits caen todos bajo los del trozo que lo tomó
// o bajo borde no mira la fila de éste (y + atras): allí no queda nada libre.
struct Trozo {
    std::uint64_t bits;
    std::uint16_t y, palabra;
    std::int16_t atras = 0;
};
// Cada byte del índice, vuelto 8 bytes a 0xFF o a 0 según sus bits.
inline constexpr std::array<std::uint64_t, 256> BYTES = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        for (unsigned k = 0; k < 8; ++k)
            if (i >> k & 1) t[i] |= std::uint64_t{0xFF} << (8 * k);
    return t;
}();

// Escribe la trama de la fila y en los bits de 'bits' de los 64 píxeles desde la columna 64w.
inline void escribe_bits(const cintura::Rodillo& rodillo, int y, int w, std::uint64_t bits) {
    if (bits == TODOS) {
        rodillo.tramo(y, 64 * w, 64 * w + 63);
        return;
    }
    for (int g = 0; g < 8; ++g) rodillo.mezcla(y, 64 * w + 8 * g, BYTES[(bits >> (8 * g)) & 0xFF]);
}

// Pasados PRESUPUESTO trozos, la cola puede dejarse: por_franjas saca la
// región de (sx, sy) de otra forma, si conviene a los n trozos que lleva la
// cola, y dice si lo ha hecho. Ver franjas.cpp.
inline constexpr std::size_t PRESUPUESTO = 2048;
bool por_franjas(std::uint8_t b, int sx, int sy, const Trozo* trozos, std::size_t n, const cintura::Rodillo& rodillo);

}  // namespace plataforma::graficos::relleno
