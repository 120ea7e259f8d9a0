#include "plataforma/graficos/deflate.h"

#include <algorithm>
#include <array>
#include <queue>
#include <utility>

namespace plataforma::graficos {

namespace {

// Los largos y las distancias de deflate: el primero de cada código y sus bits
// de más.
constexpr std::array<std::uint16_t, 29> BASE_LARGO{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> EXTRA_LARGO{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> BASE_DISTANCIA{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                       33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                       1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> EXTRA_DISTANCIA{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// El orden en que van las longitudes del código de las longitudes.
constexpr std::array<std::uint8_t, 19> ORDEN_LONGITUDES{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr int VENTANA = 32768;
constexpr int LARGO_MINIMO = 3, LARGO_MAXIMO = 258;
constexpr int BITS_HASH = 15;
// Cuántos candidatos se miran por posición, y desde qué largo una
// coincidencia se toma sin mirar si la siguiente posición da otra mejor.
constexpr int CADENA_MAXIMA = 128;
constexpr int PEREZA = 32;
// Símbolos por bloque: cada bloque lleva los códigos que mejor le van.
constexpr std::size_t SIMBOLOS_POR_BLOQUE = 32768;
constexpr int FIN_DE_BLOQUE = 256;

constexpr std::array<std::uint8_t, LARGO_MAXIMO + 1> codigos_de_largo() {
    std::array<std::uint8_t, LARGO_MAXIMO + 1> t{};
    for (int c = 0; c < 29; ++c)
        for (int l = BASE_LARGO[c]; l <= LARGO_MAXIMO && (c == 28 || l < BASE_LARGO[c + 1]); ++l)
            t[l] = static_cast<std::uint8_t>(c);
    return t;
}
constexpr auto CODIGO_DE_LARGO = codigos_de_largo();

int codigo_de_distancia(int d) {
    int c = 29;
    while (BASE_DISTANCIA[static_cast<std::size_t>(c)] > d) --c;
    return c;
}

// Un literal (distancia 0) o una copia de `largo` bytes desde `distancia` atrás.
struct Simbolo {
    std::uint16_t largo;  // el byte, si es literal
    std::uint16_t distancia;
};

// Bits de menos a más significativo, como los quiere deflate.
class Bits {
public:
    explicit Bits(std::vector<std::uint8_t>& salida) : salida_(salida) {}
    void pon(std::uint32_t valor, int n) {
        acumulado_ |= static_cast<std::uint64_t>(valor) << cuantos_;
        cuantos_ += n;
        while (cuantos_ >= 8) {
            salida_.push_back(static_cast<std::uint8_t>(acumulado_));
            acumulado_ >>= 8;
            cuantos_ -= 8;
        }
    }
    void acaba_byte() {
        if (cuantos_ > 0) pon(0, 8 - cuantos_);
    }

private:
    std::vector<std::uint8_t>& salida_;
    std::uint64_t acumulado_ = 0;
    int cuantos_ = 0;
};

// Longitudes de un código de Huffman para estas frecuencias, ninguna mayor
// que `limite`. Siempre hay al menos dos símbolos con código: un código de
// uno solo no es completo y hay inflates que lo rechazan.
std::vector<std::uint8_t> longitudes(std::vector<std::uint32_t> frecuencias, int limite) {
    const std::size_t n = frecuencias.size();
    std::size_t usados = 0;
    for (const auto f : frecuencias) usados += f > 0;
    for (std::size_t s = 0; usados < 2 && s < n; ++s)
        if (frecuencias[s] == 0) {
            frecuencias[s] = 1;
            ++usados;
        }
    std::vector<std::uint8_t> largos(n, 0);
    for (;;) {
        // Nodos: las hojas primero, después los internos; padre[i] de cada uno.
        std::vector<std::uint64_t> peso;
        std::vector<int> padre;
        std::vector<std::size_t> hoja_de;
        using Entrada = std::pair<std::uint64_t, int>;
        std::priority_queue<Entrada, std::vector<Entrada>, std::greater<>> cola;
        for (std::size_t s = 0; s < n; ++s)
            if (frecuencias[s] > 0) {
                cola.push({frecuencias[s], static_cast<int>(peso.size())});
                peso.push_back(frecuencias[s]);
                padre.push_back(-1);
                hoja_de.push_back(s);
            }
        while (cola.size() > 1) {
            const auto a = cola.top();
            cola.pop();
            const auto b = cola.top();
            cola.pop();
            const int nuevo = static_cast<int>(peso.size());
            peso.push_back(a.first + b.first);
            padre.push_back(-1);
            padre[static_cast<std::size_t>(a.second)] = padre[static_cast<std::size_t>(b.second)] = nuevo;
            cola.push({a.first + b.first, nuevo});
        }
        // La profundidad de cada nodo desde la raíz, que es el último.
        std::vector<int> hondo(peso.size(), 0);
        for (std::size_t i = peso.size() - 1; i-- > 0;) hondo[i] = hondo[static_cast<std::size_t>(padre[i])] + 1;
        int maximo = 0;
        for (std::size_t h = 0; h < hoja_de.size(); ++h) {
            largos[hoja_de[h]] = static_cast<std::uint8_t>(hondo[h]);
            maximo = std::max(maximo, hondo[h]);
        }
        if (maximo <= limite) return largos;
        // Demasiado hondo: las frecuencias se aplanan y se vuelve a empezar.
        for (auto& f : frecuencias)
            if (f > 0) f = (f >> 1) | 1;
    }
}

// Los códigos canónicos de esas longitudes, ya dados la vuelta para ponerlos
// de menos a más significativo.
std::vector<std::uint16_t> codigos(const std::vector<std::uint8_t>& largos) {
    std::array<int, 16> cuenta{};
    for (const auto l : largos) ++cuenta[l];
    cuenta[0] = 0;
    std::array<int, 16> siguiente{};
    for (int b = 1, c = 0; b < 16; ++b) {
        c = (c + cuenta[static_cast<std::size_t>(b - 1)]) << 1;
        siguiente[static_cast<std::size_t>(b)] = c;
    }
    std::vector<std::uint16_t> r(largos.size(), 0);
    for (std::size_t s = 0; s < largos.size(); ++s) {
        const int l = largos[s];
        if (l == 0) continue;
        int c = siguiente[static_cast<std::size_t>(l)]++;
        int vuelta = 0;
        for (int i = 0; i < l; ++i, c >>= 1) vuelta = (vuelta << 1) | (c & 1);
        r[s] = static_cast<std::uint16_t>(vuelta);
    }
    return r;
}

// Un símbolo del código de las longitudes con sus bits de más.
struct Longitud {
    std::uint8_t simbolo, extra;
};

// Las longitudes de los dos códigos, con las repeticiones de deflate (16:
// repite la anterior 3 a 6 veces; 17 y 18: de 3 a 10 y de 11 a 138 ceros).
std::vector<Longitud> resume(const std::vector<std::uint8_t>& l) {
    std::vector<Longitud> r;
    for (std::size_t i = 0; i < l.size();) {
        const std::uint8_t v = l[i];
        std::size_t n = 1;
        while (i + n < l.size() && l[i + n] == v) ++n;
        i += n;
        if (v == 0) {
            while (n >= 11) {
                const std::size_t k = std::min<std::size_t>(n, 138);
                r.push_back({18, static_cast<std::uint8_t>(k - 11)});
                n -= k;
            }
            if (n >= 3) {
                r.push_back({17, static_cast<std::uint8_t>(n - 3)});
                n = 0;
            }
        } else {
            r.push_back({v, 0});
            --n;
            while (n >= 3) {
                const std::size_t k = std::min<std::size_t>(n, 6);
                r.push_back({16, static_cast<std::uint8_t>(k - 3)});
                n -= k;
            }
        }
        for (; n > 0; --n) r.push_back({v, 0});
    }
    return r;
}

void escribe_bloque(Bits& bits, std::span<const Simbolo> simbolos, bool ultimo) {
    std::vector<std::uint32_t> f_largo(286, 0), f_distancia(30, 0);
    for (const Simbolo& s : simbolos) {
        if (s.distancia == 0) {
            ++f_largo[s.largo];
        } else {
            ++f_largo[257u + CODIGO_DE_LARGO[s.largo]];
            ++f_distancia[static_cast<std::size_t>(codigo_de_distancia(s.distancia))];
        }
    }
    f_largo[FIN_DE_BLOQUE] = 1;
    const auto l_largo = longitudes(f_largo, 15), l_distancia = longitudes(f_distancia, 15);
    const auto c_largo = codigos(l_largo), c_distancia = codigos(l_distancia);
    std::size_t hlit = 286, hdist = 30;
    while (hlit > 257 && l_largo[hlit - 1] == 0) --hlit;
    while (hdist > 1 && l_distancia[hdist - 1] == 0) --hdist;

    std::vector<std::uint8_t> juntas(l_largo.begin(), l_largo.begin() + static_cast<std::ptrdiff_t>(hlit));
    juntas.insert(juntas.end(), l_distancia.begin(), l_distancia.begin() + static_cast<std::ptrdiff_t>(hdist));
    const auto resumen = resume(juntas);
    std::vector<std::uint32_t> f_longitud(19, 0);
    for (const Longitud& x : resumen) ++f_longitud[x.simbolo];
    const auto l_longitud = longitudes(f_longitud, 7);
    const auto c_longitud = codigos(l_longitud);
    std::size_t hclen = 19;
    while (hclen > 4 && l_longitud[ORDEN_LONGITUDES[hclen - 1]] == 0) --hclen;

    bits.pon(ultimo ? 1 : 0, 1);
    bits.pon(2, 2);  // códigos propios del bloque
    bits.pon(static_cast<std::uint32_t>(hlit - 257), 5);
    bits.pon(static_cast<std::uint32_t>(hdist - 1), 5);
    bits.pon(static_cast<std::uint32_t>(hclen - 4), 4);
    for (std::size_t i = 0; i < hclen; ++i) bits.pon(l_longitud[ORDEN_LONGITUDES[i]], 3);
    for (const Longitud& x : resumen) {
        bits.pon(c_longitud[x.simbolo], l_longitud[x.simbolo]);
        if (x.simbolo == 16) bits.pon(x.extra, 2);
        if (x.simbolo == 17) bits.pon(x.extra, 3);
        if (x.simbolo == 18) bits.pon(x.extra, 7);
    }
    for (const Simbolo& s : simbolos) {
        if (s.distancia == 0) {
            bits.pon(c_largo[s.largo], l_largo[s.largo]);
            continue;
        }
        const std::size_t cl = CODIGO_DE_LARGO[s.largo];
        bits.pon(c_largo[257 + cl], l_largo[257 + cl]);
        bits.pon(s.largo - BASE_LARGO[cl], EXTRA_LARGO[cl]);
        const auto cd = static_cast<std::size_t>(codigo_de_distancia(s.distancia));
        bits.pon(c_distancia[cd], l_distancia[cd]);
        bits.pon(s.distancia - BASE_DISTANCIA[cd], EXTRA_DISTANCIA[cd]);
    }
    bits.pon(c_largo[FIN_DE_BLOQUE], l_largo[FIN_DE_BLOQUE]);
}

// LZ77 con cadenas de posiciones por el hash de sus tres primeros bytes, y
// una posición de espera: si la siguiente da una copia más larga, ésta va
// como literal.
class Buscador {
public:
    explicit Buscador(std::span<const std::uint8_t> d)
        : d_(d), cabeza_(std::size_t{1} << BITS_HASH, -1), anterior_(VENTANA, -1) {}

    struct Copia {
        int largo = 0, distancia = 0;
    };

    void inserta(int i) {
        if (i + LARGO_MINIMO > tam()) return;
        const std::size_t h = hash(i);
        anterior_[static_cast<std::size_t>(i % VENTANA)] = cabeza_[h];
        cabeza_[h] = i;
    }

    Copia busca(int i) const {
        Copia mejor;
        if (i + LARGO_MINIMO > tam()) return mejor;
        const int tope = std::min(LARGO_MAXIMO, tam() - i);
        int c = cabeza_[hash(i)];
        for (int vueltas = CADENA_MAXIMA; c >= 0 && i - c <= VENTANA && vueltas > 0; --vueltas) {
            if (d_[static_cast<std::size_t>(c + mejor.largo)] == d_[static_cast<std::size_t>(i + mejor.largo)]) {
                int l = 0;
                while (l < tope && d_[static_cast<std::size_t>(c + l)] == d_[static_cast<std::size_t>(i + l)]) ++l;
                if (l > mejor.largo) {
                    mejor = {l, i - c};
                    if (l == tope) break;
                }
            }
            const int siguiente = anterior_[static_cast<std::size_t>(c % VENTANA)];
            if (siguiente >= c) break;  // la casilla ya es de una posición más nueva
            c = siguiente;
        }
        if (mejor.largo < LARGO_MINIMO) mejor = {};
        return mejor;
    }

private:
    int tam() const { return static_cast<int>(d_.size()); }
    std::size_t hash(int i) const {
        const auto p = static_cast<std::size_t>(i);
        const std::uint32_t v = d_[p] | (std::uint32_t{d_[p + 1]} << 8) | (std::uint32_t{d_[p + 2]} << 16);
        return (v * 2654435761u) >> (32 - BITS_HASH);
    }

    std::span<const std::uint8_t> d_;
    std::vector<int> cabeza_, anterior_;
};

std::vector<Simbolo> simbolos_de(std::span<const std::uint8_t> d) {
    std::vector<Simbolo> r;
    Buscador b(d);
    const int n = static_cast<int>(d.size());
    auto copia = [&](int i, Buscador::Copia c, int insertadas) {
        r.push_back({static_cast<std::uint16_t>(c.largo), static_cast<std::uint16_t>(c.distancia)});
        for (int k = i + insertadas; k < i + c.largo; ++k) b.inserta(k);
        return i + c.largo;
    };
    for (int i = 0; i < n;) {
        Buscador::Copia c = b.busca(i);
        if (c.largo == 0) {
            b.inserta(i);
            r.push_back({d[static_cast<std::size_t>(i)], 0});
            ++i;
            continue;
        }
        if (c.largo >= PEREZA) {
            i = copia(i, c, 0);
            continue;
        }
        b.inserta(i);
        const Buscador::Copia otra = b.busca(i + 1);
        if (otra.largo > c.largo) {
            r.push_back({d[static_cast<std::size_t>(i)], 0});
            i = copia(i + 1, otra, 0);
        } else {
            i = copia(i, c, 1);
        }
    }
    return r;
}

std::uint32_t adler32(std::span<const std::uint8_t> d) {
    constexpr std::uint32_t MODULO = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < d.size();) {
        // 5552 bytes es lo más que cabe sin desbordar antes de reducir.
        const std::size_t fin = std::min(d.size(), i + 5552);
        for (; i < fin; ++i) {
            a += d[i];
            b += a;
        }
        a %= MODULO;
        b %= MODULO;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<std::uint8_t> comprime_zlib(std::span<const std::uint8_t> datos) {
    std::vector<std::uint8_t> salida{0x78, 0xDA};  // ventana de 32 KB, máxima compresión
    const std::vector<Simbolo> simbolos = simbolos_de(datos);
    Bits bits(salida);
    const std::span<const Simbolo> todos(simbolos);
    std::size_t desde = 0;
    do {
        const std::size_t n = std::min(SIMBOLOS_POR_BLOQUE, todos.size() - desde);
        escribe_bloque(bits, todos.subspan(desde, n), desde + n == todos.size());
        desde += n;
    } while (desde < todos.size());
    bits.acaba_byte();
    const std::uint32_t suma = adler32(datos);
    for (int s = 24; s >= 0; s -= 8) salida.push_back(static_cast<std::uint8_t>(suma >> s));
    return salida;
}

}  // namespace plataforma::graficos
