// Figuras: líneas, rectángulos, barras, círculos, elipses y píxeles sueltos.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/geometria.h"
#include "plataforma/graficos/graficos.h"
#include "plataforma/graficos/tramas.h"

namespace plataforma::graficos {
namespace {

// Suma y resta que se quedan en los límites de int: con coordenadas enormes
// la figura cae igual fuera de la pantalla, y no hay desbordamiento.
int satura(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

unsigned patron_linea() {
    const Estado& e = estado();
    return e.estilolinea == 4 ? e.patronusuario : ESTILOS[static_cast<std::size_t>(e.estilolinea)];
}

// Línea con patrón y grosor. El grosor 3 añade los dos vecinos de cada píxel
// encendido a lo ancho del eje menor; el patrón corre desde el primer píxel.
void traza(const cintura::Pincel& pincel, int x1, int y1, int x2, int y2, unsigned patron, int grosor) {
    // Copias locales: como los píxeles son bytes, cada escritura podría tocar
    // cualquier objeto en memoria y obligaría a releerlos en cada píxel.
    const cintura::Pincel pinta = pincel;
    geometria::linea(x1, y1, x2, y2, [pinta, patron, grosor](int x, int y, unsigned k, bool horizontal) {
        if (!((patron >> (15 - (k & 15))) & 1u)) return;
        pinta(x, y);
        if (grosor == 3) {
            if (horizontal) {
                pinta(x, y - 1);
                pinta(x, y + 1);
            } else {
                pinta(x - 1, y);
                pinta(x + 1, y);
            }
        }
    });
}

// Contorno del rectángulo ya ordenado: arriba y abajo de punta a punta, los
// lados sólo entre ellos, así ningún píxel de grosor 1 se toca dos veces y
// cada lado empieza su patrón en su propio primer píxel.
void contorno(const cintura::Pincel& pinta, int l, int t, int r, int b, unsigned patron, int grosor) {
    traza(pinta, l, t, r, t, patron, grosor);
    if (b != t) traza(pinta, l, b, r, b, patron, grosor);
    if (std::int64_t{b} - t > 1) {
        traza(pinta, l, t + 1, l, b - 1, patron, grosor);
        if (r != l) traza(pinta, r, t + 1, r, b - 1, patron, grosor);
    }
}

// Arco de elipse: el que va en sentido contrario a las agujas del reloj desde
// 'desde' grados durante 'largo' grados (largo >= 360 es la elipse entera).
struct Arco {
    double desde = 0, largo = 360;
    bool entero() const { return largo >= 360; }
    // El ángulo de un píxel es el del parámetro de la elipse que pasa por él:
    // para rx == ry, la dirección en pantalla (0 a la derecha, 90 arriba).
    bool contiene(double angulo) const {
        constexpr double margen = 1e-9;  // los ejes caen justo en los extremos
        double d = std::fmod(angulo - desde + 720.0, 360.0);
        return d <= largo + margen || d >= 360.0 - margen;
    }
};

double angulo_de(std::int64_t px, std::int64_t py, std::int64_t rx, std::int64_t ry) {
    double a = std::atan2(static_cast<double>(py) * static_cast<double>(rx),
                          static_cast<double>(px) * static_cast<double>(ry)) * (180.0 / std::numbers::pi);
    if (a < 0) a += 360.0;
    return a;
}

void elipse_simple(const cintura::Pincel& pincel, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& dado) {
    const cintura::Pincel pinta = pincel;  // copias locales, como en traza()
    const Arco arco = dado;
    if (rx < 0 || ry < 0 || rx > geometria::RADIO_MAXIMO || ry > geometria::RADIO_MAXIMO) return;
    auto pon = [&](std::int64_t px, std::int64_t py) {  // py hacia arriba
        const std::int64_t x = cx + px, y = cy - py;
        if (x < 0 || x >= ANCHO || y < 0 || y >= ALTO) return;
        if (!arco.entero() && !arco.contiene(angulo_de(px, py, rx, ry))) return;
        pinta(static_cast<int>(x), static_cast<int>(y));
    };
    if (rx == 0 || ry == 0) {
        // Elipse aplastada en un segmento (o un punto): los puntos del arco
        // grado a grado, unidos por tramos rectos sobre el eje.
        const int pasos = arco.entero() ? 360 : static_cast<int>(std::ceil(arco.largo));
        std::int64_t px0 = 0, py0 = 0;
        for (int i = 0; i <= pasos; ++i) {
            const double g = (arco.entero() ? i : std::min(arco.desde + i, arco.desde + arco.largo)) * (std::numbers::pi / 180.0);
            const auto px = static_cast<std::int64_t>(std::lround(static_cast<double>(rx) * std::cos(g)));
            const auto py = static_cast<std::int64_t>(std::lround(static_cast<double>(ry) * std::sin(g)));
            if (i == 0) {
                px0 = px;
                py0 = py;
            }
            // Sólo la parte del tramo que cae en la pantalla.
            const std::int64_t amin = std::max(std::min(px0, px), -std::int64_t{cx});
            const std::int64_t amax = std::min(std::max(px0, px), std::int64_t{ANCHO - 1} - cx);
            const std::int64_t bmin = std::max(std::min(py0, py), std::int64_t{cy} - (ALTO - 1));
            const std::int64_t bmax = std::min(std::max(py0, py), std::int64_t{cy});
            for (std::int64_t u = amin; u <= amax; ++u)
                for (std::int64_t w = bmin; w <= bmax; ++w) {
                    const std::int64_t x = cx + u, y = cy - w;
                    if (x >= 0 && x < ANCHO && y >= 0 && y < ALTO)
                        pinta(static_cast<int>(x), static_cast<int>(y));
                }
            px0 = px;
            py0 = py;
        }
        return;
    }
    // Lejos de la pantalla no hay nada que recorrer.
    if (cx + rx < 0 || cx - rx >= ANCHO || cy + ry < 0 || cy - ry >= ALTO) return;
    geometria::cuadrante_elipse(rx, ry, [&](std::int64_t px, std::int64_t py) {
        pon(px, py);
        pon(-px, py);
        pon(px, -py);
        pon(-px, -py);
    });
}

// Elipse o círculo con el grosor en vigor: el grosor 3 son los radios -1, 0 y +1.
void curva(int cx, int cy, int rx, int ry, const Arco& arco) {
    const Estado& e = estado();
    cintura::cambia();
    const cintura::Pincel pinta(e.color, false);
    for (int d = (e.grosor == 3 ? -1 : 0); d <= (e.grosor == 3 ? 1 : 0); ++d)
        elipse_simple(pinta, cx, cy, std::int64_t{rx} + d, std::int64_t{ry} + d, arco);
}

}  // namespace

void linea(int x1, int y1, int x2, int y2) {
    const Estado& e = estado();
    cintura::cambia();
    traza(cintura::Pincel(e.color, e.modo == 1), x1, y1, x2, y2, patron_linea(), e.grosor);
}

void rectangulo(int x1, int y1, int x2, int y2) {
    const Estado& e = estado();
    cintura::cambia();
    contorno(cintura::Pincel(e.color, e.modo == 1), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
             std::max(y1, y2), patron_linea(), e.grosor);
}

void barra(int x1, int y1, int x2, int y2) {
    const Estado& e = estado();
    cintura::cambia();
    cintura::bloque(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), e.patron, e.colorrelleno);
}

void barra3d(int x1, int y1, int x2, int y2, int profundidad, int tapa) {
    const Estado& e = estado();
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    barra(l, t, r, b);
    const unsigned patron = patron_linea();
    // Las aristas van siempre en modo copia: el exclusivo es sólo de líneas y rectángulos.
    const cintura::Pincel pinta(e.color, false);
    contorno(pinta, l, t, r, b, patron, e.grosor);
    if (profundidad <= 0) return;
    const std::int64_t d = profundidad, sube = (3 * d) / 4;
    const int fx = satura(r + d), ft = satura(t - sube), fb = satura(b - sube);  // arista del fondo
    traza(pinta, r, b, fx, fb, patron, e.grosor);
    traza(pinta, fx, fb, fx, ft, patron, e.grosor);
    traza(pinta, r, t, fx, ft, patron, e.grosor);
    if (tapa != 0) {
        traza(pinta, l, t, satura(l + d), ft, patron, e.grosor);
        traza(pinta, satura(l + d), ft, fx, ft, patron, e.grosor);
    }
}

void circulo(int x, int y, int radio) { curva(x, y, radio, radio, Arco{}); }

void elipse(int x, int y, int anguloini, int angulofin, int radiox, int radioy) {
    std::int64_t largo = std::int64_t{angulofin} - anguloini;
    if (largo < 0) largo = largo % 360 + 360;  // da la vuelta por 360
    Arco arco;
    arco.desde = static_cast<double>(((std::int64_t{anguloini} % 360) + 360) % 360);
    arco.largo = static_cast<double>(std::min<std::int64_t>(largo, 360));
    curva(x, y, radiox, radioy, arco);
}

void pon_pixel(int x, int y, int color) {
    cintura::cambia();
    cintura::Pincel(std::clamp(color, 0, 15), false)(x, y);
}

int pixel(int x, int y) { return cintura::dentro(x, y) ? pantalla().en(x, y) : 0; }

}  // namespace plataforma::graficos
