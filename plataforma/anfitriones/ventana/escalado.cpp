#include "plataforma/anfitriones/ventana/escalado.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plataforma {

namespace {

// a y b mezclados con b pesando w/256, byte a byte (sirve para cualquier
// orden de canales de 8 bits).
std::uint32_t mezcla(std::uint32_t a, std::uint32_t b, unsigned w) {
    constexpr std::uint32_t M = 0x00FF00FF;
    const unsigned v = 256 - w;
    const std::uint32_t bajos = (((a & M) * v + (b & M) * w) >> 8) & M;
    const std::uint32_t altos = ((((a >> 8) & M) * v + ((b >> 8) & M) * w) >> 8) & M;
    return bajos | (altos << 8);
}

// Una fila a escala 1, de ocho en ocho: una lectura de 64 bits y ocho
// consultas a la tabla.
void fila_simple(const std::uint8_t* o, const std::array<std::uint32_t, 16>& t, std::uint32_t* s) {
    for (int x = 0; x < ANCHO; x += 8) {
        std::uint64_t ocho = 0;
        std::memcpy(&ocho, o + x, 8);
        s[x] = t[ocho & 15u];
        s[x + 1] = t[(ocho >> 8) & 15u];
        s[x + 2] = t[(ocho >> 16) & 15u];
        s[x + 3] = t[(ocho >> 24) & 15u];
        s[x + 4] = t[(ocho >> 32) & 15u];
        s[x + 5] = t[(ocho >> 40) & 15u];
        s[x + 6] = t[(ocho >> 48) & 15u];
        s[x + 7] = t[(ocho >> 56) & 15u];
    }
}

#if defined(__x86_64__)
// Lo mismo de dieciséis en dieciséis con PSHUFB: cada uno de los cuatro
// planos de la tabla (un byte de cada color) se consulta con los 16 índices a
// la vez y los cuatro bytes se vuelven a entrelazar.
// Sobre la salida misma (`directa`, alineada a 16) se escribe sin pasar por
// la caché: nadie de este proceso vuelve a leerla, y así no se trae antes
// cada línea de memoria para sobrescribirla, que costaba tanto como convertir.
__attribute__((target("ssse3"))) void fila_ssse3(const std::uint8_t* o,
                                                  const std::array<std::array<std::uint8_t, 16>, 4>& planos,
                                                  std::uint32_t* s, bool directa) {
    const __m128i p0 = _mm_load_si128(reinterpret_cast<const __m128i*>(planos[0].data()));
    const __m128i p1 = _mm_load_si128(reinterpret_cast<const __m128i*>(planos[1].data()));
    const __m128i p2 = _mm_load_si128(reinterpret_cast<const __m128i*>(planos[2].data()));
    const __m128i p3 = _mm_load_si128(reinterpret_cast<const __m128i*>(planos[3].data()));
    const __m128i quince = _mm_set1_epi8(15);
    for (int x = 0; x < ANCHO; x += 16) {
        const __m128i i = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o + x)), quince);
        const __m128i b0 = _mm_shuffle_epi8(p0, i), b1 = _mm_shuffle_epi8(p1, i);
        const __m128i b2 = _mm_shuffle_epi8(p2, i), b3 = _mm_shuffle_epi8(p3, i);
        const __m128i bajo01 = _mm_unpacklo_epi8(b0, b1), alto01 = _mm_unpackhi_epi8(b0, b1);
        const __m128i bajo23 = _mm_unpacklo_epi8(b2, b3), alto23 = _mm_unpackhi_epi8(b2, b3);
        auto* d = reinterpret_cast<__m128i*>(s + x);
        const __m128i c0 = _mm_unpacklo_epi16(bajo01, bajo23), c1 = _mm_unpackhi_epi16(bajo01, bajo23);
        const __m128i c2 = _mm_unpacklo_epi16(alto01, alto23), c3 = _mm_unpackhi_epi16(alto01, alto23);
        if (directa) {
            _mm_stream_si128(d, c0);
            _mm_stream_si128(d + 1, c1);
            _mm_stream_si128(d + 2, c2);
            _mm_stream_si128(d + 3, c3);
        } else {
            _mm_storeu_si128(d, c0);
            _mm_storeu_si128(d + 1, c1);
            _mm_storeu_si128(d + 2, c2);
            _mm_storeu_si128(d + 3, c3);
        }
    }
}

const bool con_ssse3 = __builtin_cpu_supports("ssse3");
#endif

// `directa`: s es la salida, que este proceso no vuelve a leer.
void fila_entera(const std::uint8_t* o, const std::array<std::uint32_t, 16>& t,
                 const std::array<std::array<std::uint8_t, 16>, 4>& planos, std::uint32_t* s, bool directa) {
#if defined(__x86_64__)
    if (con_ssse3) return fila_ssse3(o, planos, s, directa && reinterpret_cast<std::uintptr_t>(s) % 16 == 0);
#endif
    (void)planos;
    (void)directa;
    fila_simple(o, t, s);
}

// Lo escrito sin pasar por la caché, a la vista de quien lea la salida (el
// servidor de X) antes de avisarle.
void asienta_escrituras() {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}

}  // namespace

int escala_entera(int w, int h) { return std::max(1, std::min(w / ANCHO, h / ALTO)); }

bool usa_nitido(Escalado modo, bool completa, int w, int h) {
    if (modo != Escalado::Automatico) return modo == Escalado::Nitido;
    return completa || h - ALTO * escala_entera(w, h) > h / 4;
}

Disposicion dispone(int w, int h, bool nitido) {
    Disposicion d;
    d.salida_ancho = w;
    d.salida_alto = h;
    if (nitido || w < ANCHO || h < ALTO) {
        // La mayor que cabe, con la proporción de la pantalla.
        if (static_cast<long>(w) * ALTO <= static_cast<long>(h) * ANCHO) {
            d.ancho = w;
            d.alto = std::max(1, static_cast<int>((static_cast<long>(w) * ALTO + ANCHO / 2) / ANCHO));
        } else {
            d.alto = h;
            d.ancho = std::max(1, static_cast<int>((static_cast<long>(h) * ANCHO + ALTO / 2) / ALTO));
        }
    } else {
        const int k = escala_entera(w, h);
        d.ancho = ANCHO * k;
        d.alto = ALTO * k;
    }
    d.x = (w - d.ancho) / 2;
    d.y = (h - d.alto) / 2;
    return d;
}

std::vector<Escalador::Muestra> Escalador::muestras(int destino, int origen) {
    std::vector<Muestra> m(static_cast<std::size_t>(destino));
    for (int i = 0; i < destino; ++i) {
        const long D = destino, S = origen;
        Muestra& s = m[static_cast<std::size_t>(i)];
        if (D < S) {
            // Al reducir, el más próximo al centro.
            s = {static_cast<std::uint16_t>((2 * i + 1) * S / (2 * D)), 0};
            continue;
        }
        // El píxel de salida cubre [i, i+1) * S/D del origen: como mucho dos píxeles.
        const long a = i * S / D;
        const long fin = (i + 1) * S, borde = (a + 1) * D;
        const long w = fin <= borde ? 0 : ((fin - borde) * 256 + S / 2) / S;
        s = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(std::min(w, 256L))};
    }
    return m;
}

void Escalador::prepara(const Disposicion& d) {
    d_ = d;
    entera_ = d.ancho % ANCHO == 0 && d.alto % ALTO == 0 && d.ancho / ANCHO == d.alto / ALTO ? d.ancho / ANCHO : 0;
    columnas_.clear();
    filas_.clear();
    if (entera_ == 0) {
        columnas_ = muestras(d.ancho, ANCHO);
        filas_ = muestras(d.alto, ALTO);
        a_.resize(static_cast<std::size_t>(d.ancho));
        b_.resize(static_cast<std::size_t>(d.ancho));
    }
}

Escalador::Tabla::Tabla(const std::array<std::uint32_t, 16>& c) : colores(c) {
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t b = 0; b < 4; ++b) planos[b][i] = static_cast<std::uint8_t>(c[i] >> (8 * b));
}

void Escalador::fila(const std::uint8_t* o, const Tabla& tabla, std::uint32_t* s) const {
    // Copias locales: así el compilador sabe que escribir la salida no cambia
    // ni la tabla ni el origen, y no los vuelve a leer a cada píxel.
    const std::array<std::uint32_t, 16> t = tabla.colores;
    if (entera_ == 1) {
        fila_entera(o, t, tabla.planos, s, true);
    } else if (entera_ > 1) {
        std::array<std::uint32_t, ANCHO> una{};
        fila_entera(o, t, tabla.planos, una.data(), false);
        for (int x = 0; x < ANCHO; ++x) std::fill_n(s + x * entera_, entera_, una[static_cast<std::size_t>(x)]);
    } else {
        std::array<std::uint8_t, ANCHO + 1> f{};
        std::memcpy(f.data(), o, ANCHO);
        f[ANCHO] = f[ANCHO - 1];
        const Muestra* m = columnas_.data();
        for (std::size_t i = 0; i < columnas_.size(); ++i) {
            const std::uint32_t v = t[f[m[i].origen] & 15u];
            s[i] = m[i].peso == 0 ? v : mezcla(v, t[f[m[i].origen + 1u] & 15u], m[i].peso);
        }
    }
}

std::vector<std::pair<int, int>> Escalador::escribe(const Filas& origen, const std::array<bool, ALTO>& cambiadas,
                                                    const std::array<std::uint32_t, 16>& colores,
                                                    std::uint8_t* destino, int paso) const {
    const Tabla tabla(colores);
    std::vector<std::pair<int, int>> tramos;
    auto anota = [&tramos](int desde, int hasta) {
        if (!tramos.empty() && tramos.back().second == desde)
            tramos.back().second = hasta;
        else
            tramos.emplace_back(desde, hasta);
    };
    auto fila_salida = [&](int oy) { return reinterpret_cast<std::uint32_t*>(destino + static_cast<long>(oy) * paso); };
    const std::size_t bytes = static_cast<std::size_t>(d_.ancho) * 4;
    if (entera_ > 0) {
        for (int y = 0; y < ALTO; ++y) {
            if (!cambiadas[static_cast<std::size_t>(y)]) continue;
            std::uint32_t* primera = fila_salida(y * entera_);
            fila(origen[static_cast<std::size_t>(y)], tabla, primera);
            for (int j = 1; j < entera_; ++j) std::memcpy(fila_salida(y * entera_ + j), primera, bytes);
            anota(y * entera_, (y + 1) * entera_);
        }
        asienta_escrituras();
        return tramos;
    }
    int hecha = -1;  // fila de origen de la última fila de salida pura escrita justo encima
    for (int oy = 0; oy < d_.alto; ++oy) {
        const Muestra m = filas_[static_cast<std::size_t>(oy)];
        const bool toca = cambiadas[m.origen] || (m.peso != 0 && cambiadas[m.origen + 1u]);
        if (!toca) {
            hecha = -1;
            continue;
        }
        std::uint32_t* s = fila_salida(oy);
        if (m.peso == 0) {
            if (hecha == m.origen)
                std::memcpy(s, fila_salida(oy - 1), bytes);
            else
                fila(origen[m.origen], tabla, s);
            hecha = m.origen;
        } else {
            fila(origen[m.origen], tabla, a_.data());
            fila(origen[m.origen + 1u], tabla, b_.data());
            for (std::size_t i = 0; i < a_.size(); ++i) s[i] = mezcla(a_[i], b_[i], m.peso);
            hecha = -1;
        }
        anota(oy, oy + 1);
    }
    asienta_escrituras();
    return tramos;
}

namespace {

// Un eje: del centro del punto v (de `puntos`) al píxel de salida, y de ahí al
// de la pantalla (de `maximo`) que está en [origen, origen + largo).
int eje_a_pantalla(int v, int puntos, int salida, int origen, int largo, int maximo) {
    const long s = (2L * v + 1) * salida / (2L * std::max(1, puntos));
    if (s < origen) return 0;
    return static_cast<int>(std::min<long>((s - origen) * maximo / std::max(1, largo), maximo - 1));
}

int eje_a_ventana(int p, int puntos, int salida, int origen, int largo, int maximo) {
    const long s = origen + (2L * p + 1) * largo / (2L * maximo);
    return static_cast<int>(s * puntos / std::max(1, salida));
}

}  // namespace

std::pair<int, int> EnVentana::a_pantalla(int wx, int wy) const {
    return {eje_a_pantalla(wx, ancho, d.salida_ancho, d.x, d.ancho, ANCHO),
            eje_a_pantalla(wy, alto, d.salida_alto, d.y, d.alto, ALTO)};
}

std::pair<int, int> EnVentana::a_ventana(int x, int y) const {
    return {eje_a_ventana(x, ancho, d.salida_ancho, d.x, d.ancho, ANCHO),
            eje_a_ventana(y, alto, d.salida_alto, d.y, d.alto, ALTO)};
}

}  // namespace plataforma
