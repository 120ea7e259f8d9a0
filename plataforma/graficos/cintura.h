// Uso interno de la biblioteca gráfica: la cintura por la que pasa todo píxel.
// Aquí se recorta a la pantalla, se aplica el modo de escritura y la trama.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plataforma/pantalla.h"

namespace plataforma::graficos::cintura {

inline bool dentro(int x, int y) {
    return static_cast<unsigned>(x) < unsigned{ANCHO} && static_cast<unsigned>(y) < unsigned{ALTO};
}

// Cada operación pública que puede cambiar píxeles lo anuncia una vez.
inline void cambia() { ++pantalla().version; }

// El escritor de píxeles de una figura. En copia pone el color; en exclusivo
// invierte con él, y un píxel que la figura toca más de una vez (esquinas de
// un rectángulo, lados gruesos que se cruzan) se invierte sólo la primera, para
// que dibujarla dos veces deje la pantalla como estaba. Cada Pincel es una figura.
class Pincel {
public:
    Pincel(int color, bool exclusivo);

    void operator()(int x, int y) const {
        if (dentro(x, y)) escribe(y * ANCHO + x);
    }
    // El píxel i de la pantalla (y * ANCHO + x), ya recortado por quien llama.
    void escribe(int i) const {
        if (!exclusivo_) {
            pix_[i] = color_;
        } else if (sellos_[i] != figura_) {
            sellos_[i] = figura_;
            pix_[i] ^= color_;
        }
    }
    bool exclusivo() const { return exclusivo_; }
    std::uint8_t color() const { return color_; }
    std::uint8_t* pixeles() const { return pix_; }
    std::uint32_t* sellos_de_figura() const { return sellos_; }
    std::uint32_t numero_de_figura() const { return figura_; }

private:
    std::uint8_t* pix_;
    std::uint32_t* sellos_;
    std::uint32_t figura_;
    std::uint8_t color_;
    bool exclusivo_;
};

// Si el patrón de línea de 16 bits pide el píxel k de la línea (el bit 15 es el primero).
inline bool encendido(unsigned patron, std::int64_t k) { return (patron >> (15 - (k & 15))) & 1u; }

// Línea de (x1,y1) a (x2,y2) con el patrón de 16 bits (el bit 15 es el primer
// píxel) y grosor 1 o 3: el 3 añade los dos vecinos de cada píxel encendido a
// lo ancho del eje menor. Se recorta una vez y se recorre sin más pruebas que
// la del patrón.
void linea(const Pincel& pinta, int x1, int y1, int x2, int y2, unsigned patron, int grosor);

// Llena n bytes desde 'destino', que está en la columna x, con la fila de
// trama 'palabra' (8 píxeles desde una columna múltiplo de 8; el de menos peso
// primero). Como se repite cada 8 columnas, basta girarla para empezar en x y
// copiarla en bloques de 64 bytes, que el compilador escribe con registros
// anchos: con tramos de una fila es más rápido que el memset en línea.
void llena_fila(std::uint8_t* destino, int x, std::size_t n, std::uint64_t palabra);

// Las 8 filas de la trama dada en el color dado, como palabras para llena_fila.
const std::array<std::uint64_t, 8>& filas_de_trama(int patron, int color);

// Los 8 bytes desde d toman los de 'palabra' donde 'mascara' tiene el byte a
// 0xFF; los demás quedan como estaban.
inline void mezcla8(std::uint8_t* d, std::uint64_t palabra, std::uint64_t mascara) {
    std::uint64_t v;
    std::memcpy(&v, d, 8);
    v = (v & ~mascara) | (palabra & mascara);
    std::memcpy(d, &v, 8);
}

// Como llena_fila, de la columna x1 a la x2 de la fila que empieza en 'fila',
// ya recortada; un tramo corto se escribe aquí mismo, con palabras de 8
// píxeles solapadas o con máscara.
inline void llena_tramo(std::uint8_t* fila, int x1, int x2, std::uint64_t palabra) {
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    if (n >= 64) {
        llena_fila(fila + x1, x1, n, palabra);
        return;
    }
    auto girada = [palabra](int x) {  // la palabra que empieza en la columna x
        const int giro = (x & 7) * 8;
        return giro ? (palabra >> giro) | (palabra << (64 - giro)) : palabra;
    };
    std::uint8_t* const d = fila + x1;
    const std::uint64_t w = girada(x1);
    if (n < 8) {
        if (x1 + 8 <= ANCHO) {  // sin bucle: la palabra de la fila, con los n bytes cambiados
            mezcla8(d, w, ~std::uint64_t{0} >> (64 - 8 * n));
            return;
        }
        for (std::size_t k = 0; k < n; ++k) d[k] = static_cast<std::uint8_t>(w >> (8 * k));
        return;
    }
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(d + i, &w, 8);
    if (i < n) {
        const std::uint64_t ultima = girada(x1 + static_cast<int>(n) - 8);
        std::memcpy(d + n - 8, &ultima, 8);
    }
}

// El rectángulo relleno, ya recortado por dentro.
void bloque(int x1, int y1, int x2, int y2, int patron, int color);

}  // namespace plataforma::graficos::cintura
