// Figuras: líneas, rectángulos, barras, círculos, elipses y píxeles sueltos.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/geometria.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/graficos/tramas.h"

namespace plataforma::graficos {
namespace {

// Suma y resta que se quedan en los límites de int: con coordenadas enormes
// la figura cae igual fuera de la pantalla, y no hay desbordamiento.
int satura(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

unsigned patron_linea() {
    const EstadoGrafico& e = estado();
    return e.estilolinea == 4 ? e.patronusuario : ESTILOS[static_cast<std::size_t>(e.estilolinea)];
}

// Contorno del rectángulo ya ordenado: arriba y abajo de punta a punta, los
// lados sólo entre ellos, así ningún píxel de grosor 1 se toca dos veces y
// cada lado empieza su patrón en su propio primer píxel. Con grosor 3 los
// lados de arriba y abajo se alargan una columna por cada punta, con el estado
// del patrón de la punta: el marco queda cerrado y con esquinas en escuadra.
void contorno(const cintura::Pincel& pinta, int l, int t, int r, int b, unsigned patron, int grosor) {
    auto horizontal = [&](int y) {
        cintura::linea(pinta, l, y, r, y, patron, grosor);
        if (grosor != 3) return;
        for (const auto& [x, k] : {std::pair{std::int64_t{l} - 1, std::int64_t{0}},
                                   std::pair{std::int64_t{r} + 1, std::int64_t{r} - l}}) {
            if (!cintura::encendido(patron, k) || x < 0 || x >= ANCHO) continue;
            for (int d = -1; d <= 1; ++d) pinta(static_cast<int>(x), static_cast<int>(std::int64_t{y} + d));
        }
    };
    horizontal(t);
    if (b != t) horizontal(b);
    if (std::int64_t{b} - t > 1) {
        cintura::linea(pinta, l, t + 1, l, b - 1, patron, grosor);
        if (r != l) cintura::linea(pinta, r, t + 1, r, b - 1, patron, grosor);
    }
}

// Arco de elipse: los puntos cuya dirección desde el centro (0 a la derecha,
// 90 arriba) va en sentido contrario a las agujas del reloj desde 'desde'
// grados durante 'largo' grados, los dos extremos incluidos (largo >= 360 es
// la elipse entera). La prueba de un punto son productos vectoriales con los
// rayos de los extremos, sin trigonometría por píxel.
class Arco {
public:
    Arco() = default;
    Arco(int desde, int largo) : desde_(desde), largo_(largo) {
        if (entero()) return;
        inicio_ = rayo(desde);
        final_ = rayo(desde + largo);
        mitad_ = rayo2(desde * 2 + largo);
    }
    bool entero() const { return largo_ >= 360; }

    bool contiene(std::int64_t px, std::int64_t py) const {
        if (entero()) return true;
        const double x = static_cast<double>(px), y = static_cast<double>(py);
        // Los rayos no son exactos fuera de los ejes: un punto sobre el rayo cuenta.
        const double margen = 1e-9 * (std::fabs(x) + std::fabs(y));
        const bool tras_inicio = inicio_.x * y - inicio_.y * x >= -margen;
        const bool antes_final = x * final_.y - y * final_.x >= -margen;
        if (largo_ > 180) return tras_inicio || antes_final;
        return tras_inicio && antes_final && x * mitad_.x + y * mitad_.y >= -margen;
    }

    // Cómo queda el cuadrante q (direcciones de 90q a 90q + 90) respecto del
    // arco: dentro si lo cubre entero, ejes incluidos; fuera si el arco no
    // entra entre sus ejes (los puntos de los ejes se miran aparte).
    enum class Parte { fuera, dentro, partida };
    Parte cuadrante(int q) const {
        if (entero()) return Parte::dentro;
        const int empieza = ((90 * q - desde_) % 360 + 360) % 360;  // el cuadrante, desde el inicio del arco
        if (empieza + 90 <= largo_) return Parte::dentro;
        const int arco = ((desde_ - 90 * q) % 360 + 360) % 360;  // el arco, desde el inicio del cuadrante
        const bool entra = (arco < 90 && (arco > 0 || largo_ > 0)) || arco + largo_ > 360;
        return entra ? Parte::partida : Parte::fuera;
    }

private:
    struct Rayo {
        double x = 1, y = 0;
    };
    // Dirección de g grados, exacta en los ejes.
    static Rayo rayo(int g) {
        switch (((g % 360) + 360) % 360) {
        case 0: return {1, 0};
        case 90: return {0, 1};
        case 180: return {-1, 0};
        case 270: return {0, -1};
        default: {
            const double r = g * (std::numbers::pi / 180.0);
            return {std::cos(r), std::sin(r)};
        }
        }
    }
    // Dirección de m/2 grados.
    static Rayo rayo2(int m) {
        if (m % 2 == 0) return rayo(m / 2);
        const double r = m * (std::numbers::pi / 360.0);
        return {std::cos(r), std::sin(r)};
    }

    int desde_ = 0, largo_ = 360;
    Rayo inicio_, final_, mitad_;
};

// Fuera de línea: así el bucle de los puntos queda corto y se despliega en el
// generador; sólo los puntos de los cuadrantes partidos llegan aquí.
[[gnu::noinline]] bool en_el_arco(const Arco& a, std::int64_t px, std::int64_t py) { return a.contiene(px, py); }

// Un punto reflejado, con todo por valor: los píxeles son bytes y cualquier
// escritura podría tocar lo que está en memoria, lo que obligaría a releerlo
// tras cada píxel; en variables locales se queda en registros.
template <bool Recorta>
inline void pon_punto(std::uint8_t* pix, std::uint8_t color, std::int64_t cx, std::int64_t cy, Arco::Parte p,
                      const Arco* arco, std::int64_t px, std::int64_t py) {  // py hacia arriba
    if (p != Arco::Parte::dentro && (p == Arco::Parte::fuera || !en_el_arco(*arco, px, py))) return;
    const std::int64_t x = cx + px, y = cy - py;
    if constexpr (Recorta) {
        if (x < 0 || x >= ANCHO || y < 0 || y >= ALTO) return;
    }
    pix[y * ANCHO + x] = color;
}

struct Destino {
    std::uint8_t* pix;
    std::uint8_t color;
    std::int64_t cx, cy;
    std::array<Arco::Parte, 4> parte;
    const Arco* arco;
};

// Los puntos de la elipse de radios rx, ry > 0: cada punto del primer
// cuadrante se refleja en los cuatro, y sólo los cuadrantes que el arco parte
// miran el punto; los cuatro de los ejes, que un cuadrante de fuera se salta,
// se miran aparte. Sin Recorta la elipse entera cabe en la pantalla.
template <bool Recorta>
void puntos_elipse(const cintura::Pincel& pinta, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& arco) {
    Destino destino{pinta.pixeles(), pinta.color(), cx, cy, {}, &arco};
    for (int q = 0; q < 4; ++q) destino.parte[static_cast<std::size_t>(q)] = arco.cuadrante(q);
    geometria::cuadrante_elipse(rx, ry, [&destino](std::int64_t qx, std::int64_t qy) {
        std::uint8_t* const pix = destino.pix;
        const std::uint8_t color = destino.color;
        const std::int64_t x0 = destino.cx, y0 = destino.cy;
        const Arco::Parte p0 = destino.parte[0], p1 = destino.parte[1], p2 = destino.parte[2], p3 = destino.parte[3];
        const Arco* const a = destino.arco;
        pon_punto<Recorta>(pix, color, x0, y0, p0, a, qx, qy);
        pon_punto<Recorta>(pix, color, x0, y0, p1, a, -qx, qy);
        pon_punto<Recorta>(pix, color, x0, y0, p2, a, -qx, -qy);
        pon_punto<Recorta>(pix, color, x0, y0, p3, a, qx, -qy);
    });
    if (arco.entero()) return;
    for (const auto& [px, py] : {std::pair{rx, std::int64_t{0}}, std::pair{std::int64_t{0}, ry},
                                 std::pair{-rx, std::int64_t{0}}, std::pair{std::int64_t{0}, -ry}})
        if (arco.contiene(px, py)) pinta(static_cast<int>(cx + px), static_cast<int>(cy - py));
}

// Elipse de un punto de grueso. Una elipse aplastada (un radio 0) es el
// segmento de su eje, o un punto.
void elipse_simple(const cintura::Pincel& pincel, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& dado) {
    const cintura::Pincel pinta = pincel;  // copias locales: cada píxel escrito podría tocarlas
    const Arco arco = dado;
    if (rx < 0 || ry < 0 || rx > geometria::RADIO_MAXIMO || ry > geometria::RADIO_MAXIMO) return;
    if (rx == 0 || ry == 0) {
        const std::int64_t desde_x = std::max(-rx, -std::int64_t{cx}), hasta_x = std::min(rx, std::int64_t{ANCHO - 1} - cx);
        const std::int64_t desde_y = std::max(-ry, std::int64_t{cy} - (ALTO - 1)), hasta_y = std::min(ry, std::int64_t{cy});
        for (std::int64_t py = desde_y; py <= hasta_y; ++py)
            for (std::int64_t px = desde_x; px <= hasta_x; ++px)
                if (arco.contiene(px, py)) pinta(static_cast<int>(cx + px), static_cast<int>(cy - py));
        return;
    }
    // Lejos de la pantalla no hay nada que recorrer.
    if (cx + rx < 0 || cx - rx >= ANCHO || cy + ry < 0 || cy - ry >= ALTO) return;
    const bool cabe = cx - rx >= 0 && cx + rx < ANCHO && cy - ry >= 0 && cy + ry < ALTO;
    if (cabe) puntos_elipse<false>(pinta, cx, cy, rx, ry, arco);
    else puntos_elipse<true>(pinta, cx, cy, rx, ry, arco);
}

// Las columnas de una curva en cada fila de la pantalla: de la fila y, los
// puntos del primer cuadrante con py = |y - cy| van de px = desde a px = hasta.
struct Columnas {
    std::array<std::int64_t, ALTO> desde, hasta;

    Columnas(int cy, std::int64_t rx, std::int64_t ry) {
        desde.fill(std::numeric_limits<std::int64_t>::max());
        hasta.fill(-1);
        auto apunta = [&](std::int64_t y, std::int64_t px) {
            if (y < 0 || y >= ALTO) return;
            const auto f = static_cast<std::size_t>(y);
            desde[f] = std::min(desde[f], px);
            hasta[f] = std::max(hasta[f], px);
        };
        geometria::cuadrante_elipse(rx, ry, [&](std::int64_t px, std::int64_t py) {
            apunta(cy - py, px);
            if (py != 0) apunta(cy + py, px);
        });
    }
    bool hay(int y) const { return hasta[static_cast<std::size_t>(y)] >= 0; }
};

// Anillo de grosor 3: lo que queda entre las curvas de radios -1 y +1, las dos
// incluidas, fila a fila. Donde la curva interior no llega, la fila entera de
// la exterior.
void anillo(const cintura::Pincel& pinta, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& arco) {
    if (rx + 1 > geometria::RADIO_MAXIMO || ry + 1 > geometria::RADIO_MAXIMO) return;
    if (cx + rx + 1 < 0 || cx - rx - 1 >= ANCHO || cy + ry + 1 < 0 || cy - ry - 1 >= ALTO) return;
    const Columnas fuera(cy, rx + 1, ry + 1), dentro(cy, rx - 1, ry - 1);
    auto tramo = [&](int y, std::int64_t a, std::int64_t b) {  // de cx + a a cx + b
        const std::int64_t x1 = std::max<std::int64_t>(cx + a, 0), x2 = std::min<std::int64_t>(cx + b, ANCHO - 1);
        for (std::int64_t x = x1; x <= x2; ++x)
            if (arco.contiene(x - cx, std::int64_t{cy} - y)) pinta.escribe(static_cast<int>(y * ANCHO + x));
    };
    for (int y = 0; y < ALTO; ++y) {
        if (!fuera.hay(y)) continue;
        const std::int64_t bo = fuera.hasta[static_cast<std::size_t>(y)];
        const std::int64_t ai = dentro.hay(y) ? dentro.desde[static_cast<std::size_t>(y)] : 0;
        if (ai == 0) {
            tramo(y, -bo, bo);
        } else {
            tramo(y, -bo, -ai);
            tramo(y, ai, bo);
        }
    }
}

// Elipse o círculo con el grosor en vigor. Con radios de 0 o 1 el grosor 3
// son las curvas de radios -1, 0 y +1.
void curva(int cx, int cy, int rx, int ry, const Arco& arco) {
    const EstadoGrafico& e = estado();
    cintura::cambia();
    const cintura::Pincel pinta(e.color, false);
    if (e.grosor == 3 && rx >= 2 && ry >= 2) {
        anillo(pinta, cx, cy, rx, ry, arco);
        return;
    }
    for (int d = (e.grosor == 3 ? -1 : 0); d <= (e.grosor == 3 ? 1 : 0); ++d)
        elipse_simple(pinta, cx, cy, std::int64_t{rx} + d, std::int64_t{ry} + d, arco);
}

}  // namespace

void linea(int x1, int y1, int x2, int y2) {
    const EstadoGrafico& e = estado();
    cintura::cambia();
    cintura::linea(cintura::Pincel(e.color, e.modo == 1), x1, y1, x2, y2, patron_linea(), e.grosor);
}

void rectangulo(int x1, int y1, int x2, int y2) {
    const EstadoGrafico& e = estado();
    cintura::cambia();
    contorno(cintura::Pincel(e.color, e.modo == 1), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
             std::max(y1, y2), patron_linea(), e.grosor);
}

void barra(int x1, int y1, int x2, int y2) {
    const EstadoGrafico& e = estado();
    cintura::cambia();
    cintura::bloque(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), e.patron, e.colorrelleno);
}

void barra3d(int x1, int y1, int x2, int y2, int profundidad, int tapa) {
    const EstadoGrafico& e = estado();
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    barra(l, t, r, b);
    const unsigned patron = patron_linea();
    // Las aristas van siempre en modo copia: el exclusivo es sólo de líneas y rectángulos.
    const cintura::Pincel pinta(e.color, false);
    contorno(pinta, l, t, r, b, patron, e.grosor);
    if (profundidad <= 0) return;
    // La cara del fondo se corre d a la derecha y ¾ d hacia arriba (unos 37°):
    // la inclinación de la biblioteca de siempre, que da cajas vistas algo
    // desde arriba y es la que esperan los dibujos ya grabados; con otra, sus
    // aristas caerían en otros píxeles.
    const std::int64_t d = profundidad, sube = (3 * d) / 4;
    const int fx = satura(r + d), ft = satura(t - sube), fb = satura(b - sube);  // arista del fondo
    cintura::linea(pinta, r, b, fx, fb, patron, e.grosor);
    cintura::linea(pinta, fx, fb, fx, ft, patron, e.grosor);
    cintura::linea(pinta, r, t, fx, ft, patron, e.grosor);
    if (tapa != 0) {
        cintura::linea(pinta, l, t, satura(l + d), ft, patron, e.grosor);
        cintura::linea(pinta, satura(l + d), ft, fx, ft, patron, e.grosor);
    }
}

void circulo(int x, int y, int radio) { curva(x, y, radio, radio, Arco{}); }

void elipse(int x, int y, int anguloini, int angulofin, int radiox, int radioy) {
    std::int64_t largo = std::int64_t{angulofin} - anguloini;
    if (largo < 0) largo = largo % 360 + 360;  // da la vuelta por 360
    const Arco arco(static_cast<int>(((std::int64_t{anguloini} % 360) + 360) % 360),
                    static_cast<int>(std::min<std::int64_t>(largo, 360)));
    curva(x, y, radiox, radioy, arco);
}

void pon_pixel(int x, int y, int color) {
    cintura::cambia();
    cintura::Pincel(std::clamp(color, 0, 15), false)(x, y);
}

int pixel(int x, int y) { return cintura::dentro(x, y) ? pantalla().en(x, y) : 0; }

}  // namespace plataforma::graficos
