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

// Los dos escritores por los que pasa todo píxel: el Pincel, de un píxel en
// el color de dibujo y el modo de escritura, y el Rodillo, de un tramo de
// fila con la trama de relleno. Cada operación de cada uno dice si recorta a
// la pantalla o si quien llama ya lo ha hecho. Cada operación pública que
// puede cambiar píxeles lo anuncia una vez con pantalla().cambia().

// El escritor de píxeles de una figura. En copia pone el color; en exclusivo
// invierte con él, y un píxel que la figura toca más de una vez (esquinas de
// un rectángulo, lados gruesos que se cruzan) se invierte sólo la primera, para
// que dibujarla dos veces deje la pantalla como estaba. Cada Pincel es una figura.
class Pincel {
public:
    Pincel(int color, bool exclusivo);

    // El píxel (x, y); recorta: fuera de la pantalla no hace nada.
    void pon(int x, int y) const {
        if (dentro(x, y)) escribe(y * ANCHO + x);
    }
    // El píxel i de la pantalla (y * ANCHO + x); no recorta: quien llama ya lo ha hecho.
    void escribe(std::int64_t i) const {
        if (exclusivo_) invierte(i);
        else copia(i);
    }
    // Las dos reglas de escribe, para quien elige el modo una vez por figura.
    void copia(std::int64_t i) const { pix_[i] = color_; }
    void invierte(std::int64_t i) const {
        if (sellos_[i] == figura_) return;
        sellos_[i] = figura_;
        pix_[i] ^= color_;
    }
    bool exclusivo() const { return exclusivo_; }
    std::uint8_t color() const { return color_; }
    std::uint8_t* pixeles() const { return pix_; }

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

// Los 8 bytes desde d toman los de 'palabra' donde 'mascara' tiene el byte a
// 0xFF; los demás quedan como estaban.
inline void mezcla8(std::uint8_t* d, std::uint64_t palabra, std::uint64_t mascara) {
    std::uint64_t v;
    std::memcpy(&v, d, 8);
    v = (v & ~mascara) | (palabra & mascara);
    std::memcpy(d, &v, 8);
}

// La palabra de trama que empieza en la columna x.
inline std::uint64_t girada(std::uint64_t palabra, int x) {
    const int giro = (x & 7) * 8;
    return giro ? (palabra >> giro) | (palabra << (64 - giro)) : palabra;
}

// Como llena_fila, de la columna x1 a la x2 de la fila que empieza en 'fila',
// ya recortada. Un tramo corto (los de los anillos gruesos, casi siempre de
// unos pocos píxeles) se escribe aquí mismo con dos palabras solapadas del
// ancho que cabe: sólo escrituras, sin leer la fila, que aún puede estar
// lejos de la caché.
[[gnu::always_inline]] inline void llena_tramo(std::uint8_t* fila, int x1, int x2, std::uint64_t palabra) {
    const auto n = static_cast<std::size_t>(x2 - x1 + 1);
    if (n >= 64) {
        llena_fila(fila + x1, x1, n, palabra);
        return;
    }
    std::uint8_t* const d = fila + x1;
    // Las palabras que empiezan en x1 y en la columna del último trozo de ancho bytes.
    auto dos = [d, n, x1, palabra](auto ancho) {
        using T = decltype(ancho);
        const auto a = static_cast<T>(girada(palabra, x1));
        const auto b = static_cast<T>(girada(palabra, x1 + static_cast<int>(n - sizeof(T))));
        std::memcpy(d, &a, sizeof(T));
        std::memcpy(d + n - sizeof(T), &b, sizeof(T));
    };
    if (n >= 8) {
        const std::uint64_t w = girada(palabra, x1);
        for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(d + i, &w, 8);
        dos(std::uint64_t{});
    } else if (n >= 4) {
        dos(std::uint32_t{});
    } else if (n >= 2) {
        dos(std::uint16_t{});
    } else if (n == 1) {
        *d = static_cast<std::uint8_t>(girada(palabra, x1));
    }
}

// Varios tramos del mismo ancho n, que empiezan en cada puntero de 'tramos',
// con un solo color en cada byte de 'palabra': sin girarla y sin recortar. El
// ancho se mira una vez para todos, como los lados de cada fila de un anillo.
template <std::size_t N>
[[gnu::always_inline]] inline void llena_tramos_lisos(const std::array<std::uint8_t*, N>& tramos, std::size_t n,
                                                      std::uint64_t palabra) {
    // Siempre en línea: si no, con muchos tramos en un mismo fichero el
    // compilador la deja aparte y cada tramo paga una llamada.
    auto dos = [&tramos, n, palabra](auto ancho) __attribute__((always_inline)) {
        const auto v = static_cast<decltype(ancho)>(palabra);
        for (std::uint8_t* const d : tramos) {
            std::memcpy(d, &v, sizeof v);
            std::memcpy(d + n - sizeof v, &v, sizeof v);
        }
    };
    // Cada ancho cubre hasta el doble de sí mismo: 2 a 4 bytes con dos de
    // 16 bits, 5 a 8 con dos de 32, 9 a 16 con dos de 64. Así los tramos de
    // 3 y 4 píxeles, que se alternan a los lados de un anillo de grosor 3,
    // van por el mismo camino y el procesador no falla el salto en cada fila.
    if (n > 16) {
        for (std::uint8_t* const d : tramos) std::memset(d, static_cast<int>(palabra & 0xFF), n);
    } else if (n > 8) {
        dos(std::uint64_t{});
    } else if (n > 4) {
        dos(std::uint32_t{});
    } else if (n >= 2) {
        dos(std::uint16_t{});
    } else if (n == 1) {
        for (std::uint8_t* const d : tramos) *d = static_cast<std::uint8_t>(palabra);
    }
}

// Como llena_tramo, con un solo color en cada byte de 'palabra': sin girarla.
// Es la escritura de un Rodillo liso, y la de los bucles que la piden con
// sus valores en registros; no recorta.
[[gnu::always_inline]] inline void llena_tramo_liso(std::uint8_t* fila, int x1, int x2, std::uint64_t palabra) {
    if (x2 >= x1) llena_tramos_lisos(std::array{fila + x1}, static_cast<std::size_t>(x2 - x1 + 1), palabra);
}

// Las 8 filas de la trama dada en el color dado, como palabras para llena_fila.
const std::array<std::uint64_t, 8>& filas_de_trama(int patron, int color);

// El escritor de tramos de una figura rellena: la trama de relleno en su
// color, 8 filas de 8 píxeles que se repiten por la pantalla (la fila y de la
// trama va en la fila y de la pantalla, desde una columna múltiplo de 8).
// Cabe en registros: quien lo copia a una variable local no tiene que
// releerlo tras cada byte que escribe.
class Rodillo {
public:
    Rodillo(int patron, int color) : pix_(pantalla().pixeles.data()), filas_(filas_de_trama(patron, color)) {
        liso_ = filas_[0] == 0x0101010101010101u * (filas_[0] & 0xFF);
        for (const std::uint64_t f : filas_) liso_ = liso_ && f == filas_[0];
    }
    // Un solo color, sin trama.
    static Rodillo liso(int color) {
        Rodillo r;
        r.filas_.fill(0x0101010101010101u * static_cast<std::uint8_t>(color & 15));
        r.liso_ = true;
        return r;
    }

    // La fila y, para escribir en ella varios tramos: tres valores que caben
    // en registros, así cada byte escrito no obliga a releer el rodillo.
    struct EnFila {
        std::uint8_t* fila;
        std::uint64_t palabra;
        bool liso;
        // Las columnas x1..x2; no recorta: quien llama ya lo ha hecho (nada si x1 > x2).
        [[gnu::always_inline]] void tramo(int x1, int x2) const {
            if (x1 > x2) return;
            if (liso) llena_tramo_liso(fila, x1, x2, palabra);
            else llena_tramo(fila, x1, x2, palabra);
        }
    };
    [[gnu::always_inline]] EnFila fila(int y) const { return {pix_ + y * ANCHO, liso_ ? filas_[0] : palabra(y), liso_}; }
    // Las columnas x1..x2 de la fila y; no recorta (nada si x1 > x2).
    void tramo(int y, int x1, int x2) const { fila(y).tramo(x1, x2); }
    // Los 8 píxeles desde la columna x de la fila y donde 'mascara' tiene el
    // byte a 0xFF; no recorta.
    void mezcla(int y, int x, std::uint64_t mascara) const {
        mezcla8(pix_ + y * ANCHO + x, girada(palabra(y), x), mascara);
    }
    // El rectángulo de las esquinas dadas (ordenadas); recorta.
    void bloque(int x1, int y1, int x2, int y2) const;

    std::uint64_t palabra(int y) const { return filas_[static_cast<std::size_t>(y & 7)]; }
    std::uint8_t* pixeles() const { return pix_; }

private:
    Rodillo() : pix_(pantalla().pixeles.data()) {}

    std::uint8_t* pix_;
    std::array<std::uint64_t, 8> filas_{};
    bool liso_ = false;  // todos los bytes de las 8 filas iguales
};

}  // namespace plataforma::graficos::cintura
