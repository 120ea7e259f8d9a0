// Figuras: líneas, rectángulos, barras, círculos, elipses y píxeles sueltos.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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
            for (int d = -1; d <= 1; ++d) pinta.pon(static_cast<int>(x), static_cast<int>(std::int64_t{y} + d));
        }
    };
    horizontal(t);
    if (b != t) horizontal(b);
    if (std::int64_t{b} - t > 1) {
        cintura::linea(pinta, l, t + 1, l, b - 1, patron, grosor);
        if (r != l) cintura::linea(pinta, r, t + 1, r, b - 1, patron, grosor);
    }
}

// Los reflejos del punto (px, py) del primer cuadrante en el cuadrante q.
constexpr std::array<int, 4> REFLEJO_X{1, -1, -1, 1}, REFLEJO_Y{1, 1, -1, -1};

// Arco de elipse: los puntos cuya dirección desde el centro (0 a la derecha,
// 90 arriba) va en sentido contrario a las agujas del reloj desde 'desde'
// grados durante 'largo' grados, los dos extremos incluidos (largo >= 360 es
// la elipse entera). Un punto p está tras el rayo del inicio (condición 0),
// antes del rayo del final (1) y del lado del rayo de la mitad (2) si n·p no
// es negativo, con n la normal de cada uno: productos, sin trigonometría por
// píxel. Un arco de más de 180 grados es la unión de las dos primeras; uno de
// 180 o menos, el cruce de las tres.
//
// Las curvas no miran cada píxel: se apoyan en que cada condición, a lo largo
// de una fila o de un tramo de la curva dentro de un cuadrante, cambia una vez
// como mucho, porque la dirección gira siempre en el mismo sentido y menos de
// media vuelta. Los ángulos son enteros (el de la mitad, de medio grado), así
// que una normal que no es de un eje tiene sus componentes por encima de
// sen(0,5°) ≈ 0,0087, y n·p cambia de un punto al siguiente en más de eso; el
// error de la cuenta y el margen, por debajo de 0,005 con las coordenadas de
// hasta 2^21 que llegan aquí, sólo pueden confundir un punto junto al rayo.
class Arco {
public:
    Arco() = default;
    Arco(int desde, int largo) : desde_(desde), largo_(largo) {
        for (int q = 0; q < 4; ++q) parte_[static_cast<std::size_t>(q)] = parte_de(q);
        if (entero()) return;
        const Rayo inicio = rayo(desde), final = rayo(desde + largo);
        normal_ = {Rayo{-inicio.y, inicio.x}, Rayo{final.y, -final.x}, rayo2(desde * 2 + largo)};
        for (std::size_t k = 0; k < 3; ++k) {
            const Rayo& n = normal_[k];
            pendiente_[k] = n.x != 0 ? -n.y / n.x : 0;
            for (std::size_t q = 0; q < 4; ++q) {
                // n por los dos ejes del cuadrante: con el mismo signo, la
                // condición vale lo mismo en todo su interior.
                const double a = n.x * REFLEJO_X[q], b = n.y * REFLEJO_Y[q];
                lado_[q][k] = a >= 0 && b >= 0 ? Lado::siempre : a <= 0 && b <= 0 ? Lado::nunca : Lado::cambia;
            }
        }
    }
    bool entero() const { return largo_ >= 360; }
    bool es_union() const { return largo_ > 180; }
    int condiciones() const { return es_union() ? 2 : 3; }

    // Los rayos no son exactos fuera de los ejes: un punto sobre el rayo cuenta.
    [[gnu::always_inline]] bool cumple(int k, std::int64_t px, std::int64_t py) const {
        return cumple(normal_[static_cast<std::size_t>(k)], px, py);
    }

    [[gnu::always_inline]] bool contiene(std::int64_t px, std::int64_t py) const {
        if (entero()) return true;
        if (es_union()) return cumple(0, px, py) || cumple(1, px, py);
        return cumple(0, px, py) && cumple(1, px, py) && cumple(2, px, py);
    }

    // Cómo queda el cuadrante q (direcciones de 90q a 90q + 90) respecto del
    // arco: dentro si lo cubre entero, ejes incluidos; fuera si el arco no
    // entra entre sus ejes (los puntos de los ejes se miran aparte).
    enum class Parte { fuera, dentro, partida };
    Parte cuadrante(int q) const { return parte_[static_cast<std::size_t>(q)]; }

private:
    Parte parte_de(int q) const {
        if (entero()) return Parte::dentro;
        // Con desde_ en [0, 360) las vueltas son a lo sumo una: sin restos,
        // que en el arco fino costaban más que sus cuentas.
        auto vuelta = [](int g) { return g < 0 ? g + 360 : g; };
        const int empieza = vuelta(90 * q - desde_);  // el cuadrante, desde el inicio del arco
        if (empieza + 90 <= largo_) return Parte::dentro;
        const int arco = vuelta(desde_ - 90 * q);  // el arco, desde el inicio del cuadrante
        const bool entra = (arco < 90 && (arco > 0 || largo_ > 0)) || arco + largo_ > 360;
        return entra ? Parte::partida : Parte::fuera;
    }

public:
    // Cómo es la condición k en el interior del cuadrante q, sin sus ejes.
    enum class Lado { siempre, nunca, cambia };
    Lado lado(int q, int k) const { return lado_[static_cast<std::size_t>(q)][static_cast<std::size_t>(k)]; }

    // La normal de la condición k (donde cambia a lo largo de una fila, vale
    // a la derecha si su x es positiva) y, por fila, la columna donde la
    // cruza su recta (a menos de 0,6 de la de verdad).
    struct Rayo {
        double x = 1, y = 0;
    };
    Rayo normal(int k) const { return normal_[static_cast<std::size_t>(k)]; }
    double pendiente(int k) const { return pendiente_[static_cast<std::size_t>(k)]; }

    // De las columnas [a, b] de la fila py (no 0), todas de un lado del eje, la
    // primera desde la que la condición de normal n vale lo que a la derecha
    // (b + 1 si ninguna), con e la columna estimada del cruce a menos de dos
    // de [a, b]: más lejos no hace falta mirar nada, es a o b + 1. Se mira la
    // condición misma, que sólo cambia una vez. Pocas filas pasan por aquí:
    // fuera de línea, y con la normal por valor para que el arco de quien
    // llama no salga de sus registros.
    [[gnu::noinline]] static std::int64_t frontera(Rayo n, std::int64_t py, double e, std::int64_t a, std::int64_t b) {
        const bool derecha = n.x > 0;
        auto ya = [n, py, derecha](std::int64_t x) { return cumple(n, x, py) == derecha; };
        std::int64_t x = std::clamp(static_cast<std::int64_t>(std::floor(e)), a, b);
        if (ya(x)) {
            while (x > a && ya(x - 1)) --x;
            return x;
        }
        do ++x;
        while (x <= b && !ya(x));
        return x;
    }

    // Dónde corta la elipse de radios rx, ry la recta de la condición k en el
    // cuadrante q, llevado al primero: una estimación para buscar el cambio.
    // Una raíz y una división, en línea: como llamada aparte, con tres
    // divisiones, las tres de un arco se llevaban el 8 % del arco fino en el perfil.
    [[gnu::always_inline]] std::pair<double, double> corte(int k, std::int64_t rx, std::int64_t ry) const {
        const Rayo& n = normal_[static_cast<std::size_t>(k)];
        const double dx = std::fabs(n.y), dy = std::fabs(n.x);
        const double x = static_cast<double>(rx), y = static_cast<double>(ry);
        const double t = x * y / std::sqrt(dx * dx * (y * y) + dy * dy * (x * x));
        return {t * dx, t * dy};
    }

private:
    [[gnu::always_inline]] static bool cumple(Rayo n, std::int64_t px, std::int64_t py) {
        const double x = static_cast<double>(px), y = static_cast<double>(py);
        const double margen = 1e-9 * (std::fabs(x) + std::fabs(y));
        return n.x * x + n.y * y >= -margen;
    }
    // Dirección de g grados, exacta en los ejes.
    static Rayo rayo(int g) {
        switch (((g % 360) + 360) % 360) {
        case 0: return {1, 0};
        case 90: return {0, 1};
        case 180: return {-1, 0};
        case 270: return {0, -1};
        default: return g >= 0 && g < TABLA ? tabla().grados[static_cast<std::size_t>(g)] : calcula(g, 180.0);
        }
    }
    // Dirección de m/2 grados.
    static Rayo rayo2(int m) {
        if (m % 2 == 0) return rayo(m / 2);
        return m >= 0 && m < 2 * TABLA ? tabla().medios[static_cast<std::size_t>(m)] : calcula(m, 360.0);
    }
    static Rayo calcula(int g, double media_vuelta) {
        const double r = g * (std::numbers::pi / media_vuelta);
        return {std::cos(r), std::sin(r)};
    }
    // Las direcciones de los grados y medios grados que dan los arcos (el
    // inicio y el largo van de 0 a 359), con la misma cuenta que sin tabla:
    // un arco no paga tres senos y cosenos. Se calcula la primera vez; no cambia.
    static constexpr int TABLA = 720;
    struct Tabla {
        std::array<Rayo, TABLA> grados;
        std::array<Rayo, 2 * TABLA> medios;
    };
    static const Tabla& tabla() {
        static const Tabla t = [] {
            Tabla n{};
            for (int g = 0; g < TABLA; ++g) n.grados[static_cast<std::size_t>(g)] = calcula(g, 180.0);
            for (int m = 0; m < 2 * TABLA; ++m) n.medios[static_cast<std::size_t>(m)] = calcula(m, 360.0);
            return n;
        }();
        return t;
    }

    int desde_ = 0, largo_ = 360;
    std::array<Rayo, 3> normal_{};
    std::array<double, 3> pendiente_{};  // por fila, la columna donde cruza cada recta
    std::array<std::array<Lado, 3>, 4> lado_{};
    std::array<Parte, 4> parte_{Parte::dentro, Parte::dentro, Parte::dentro, Parte::dentro};
};

// Los puntos de la elipse entera de radios rx, ry > 0: cada punto del primer
// cuadrante se refleja en los cuatro. Sin Recorta la elipse cabe en la pantalla.
template <bool Recorta>
void elipse_entera(const cintura::Pincel& dado, std::int64_t cx, std::int64_t cy, std::int64_t rx,
                   std::int64_t ry) {
    const cintura::Pincel pincel = dado;  // copia local: cada píxel escrito podría tocarlo
    geometria::cuadrante_elipse(rx, ry, [pincel, cx, cy](std::int64_t qx, std::int64_t qy) {
        auto pon = [pincel](std::int64_t x, std::int64_t y) {
            if constexpr (Recorta) {
                if (x < 0 || x >= ANCHO || y < 0 || y >= ALTO) return;
            }
            pincel.copia(y * ANCHO + x);
        };
        pon(cx + qx, cy - qy);
        pon(cx - qx, cy - qy);
        pon(cx - qx, cy + qy);
        pon(cx + qx, cy + qy);
    });
}

// Un tramo del primer cuadrante de la elipse en sus propios ejes: u avanza de
// uno en uno desde 0 y v baja desde rv (en el que sale de (0, ry), u es x y
// v es y; en el que sale de (rx, 0), al revés). La cuenta de
// geometria::tramo_elipse_t, pero sabiendo antes de recorrerlo cuántos puntos
// tiene y en qué estado llega a cualquiera de ellos: el v del punto u es el
// mayor cuyo punto medio con v - 1 cae dentro de la curva (en el tramo el
// paso del punto medio nunca baja dos filas), y desde un v cercano se llega a
// él con unas pocas pruebas.
template <class T>
struct Tramo {
    // El recorrido en el punto u, con las cuentas de tramo_elipse_t:
    // a = 2(u + 1), b = 2v - 1 y d la prueba del punto siguiente.
    struct Paso {
        T u, v, a, b, d;
        [[gnu::always_inline]] void avanza(T ru2, T rv2) {
            if (d >= 0) {
                --v;
                d += ru2 * (4 - 4 * b);
                b -= 2;
            }
            d += rv2 * (4 * a + 4);
            a += 2;
            ++u;
        }
    };

    T ru, rv, ru2, rv2, tope;  // tope = 4·ru²·rv²
    std::int64_t n;            // puntos del tramo
    T ultimo;                  // el v del último
    T v1;                      // el v del punto 1

    // (fu, fv) es el punto de la curva de pendiente 1, donde acaba el tramo:
    // sigue mientras rv²·u <= ru²·v, y eso deja de valer una vez.
    Tramo(std::int64_t radio_u, std::int64_t radio_v, double fu, double fv)
        : ru(radio_u), rv(radio_v), ru2(ru * ru), rv2(rv * rv), tope(4 * ru2 * rv2) {
        auto sigue = [this](const Paso& p) { return rv2 * p.u <= ru2 * p.v; };
        const T u = std::max<T>(0, static_cast<T>(fu) - 1);
        Paso p = en(u, v_cerca(u, static_cast<T>(fv) + 1));
        if (sigue(p)) {
            for (Paso s = p; s.avanza(ru2, rv2), sigue(s);) p = s;
        } else {
            do p = en(p.u - 1, v_cerca(p.u - 1, p.v));
            while (!sigue(p));
        }
        n = static_cast<std::int64_t>(p.u) + 1;
        ultimo = p.v;
        v1 = siguiente(0, rv);
    }

    // La prueba del punto medio entre las filas v y v - 1 en la columna u:
    // fuera o sobre la curva si no es negativa.
    [[gnu::always_inline]] T medio(T u, T v) const {
        const T a = 2 * u, b = 2 * v - 1;
        return rv2 * a * a + ru2 * b * b - tope;
    }
    Paso en(T u, T v) const { return {u, v, 2 * (u + 1), 2 * v - 1, medio(u + 1, v)}; }
    // El v del punto u (< n), desde v.
    T v_cerca(T u, T v) const {
        v = std::clamp<T>(v, 0, rv);
        while (medio(u, v + 1) < 0) ++v;
        while (v > 0 && medio(u, v) >= 0) --v;
        return v;
    }
    // El mismo, desde la curva: la raíz se equivoca en uno como mucho.
    T v_en(T u) const {
        const double x = static_cast<double>(ru), y = static_cast<double>(rv), w = static_cast<double>(u);
        return v_cerca(u, static_cast<T>(y / x * std::sqrt(x * x - w * w) + 0.5));
    }
    // El v del punto de al lado, dentro del tramo.
    T siguiente(T u, T v) const { return medio(u + 1, v) >= 0 ? v - 1 : v; }
    T anterior(T u, T v) const { return medio(u - 1, v + 1) < 0 ? v + 1 : v; }
};

// Los puntos [p, hasta) de un tramo en los cuadrantes de M (bit q); p queda
// en hasta. Con los cuadrantes fijos al compilar, el bucle sólo escribe.
template <bool Recorta, bool Segundo, unsigned M, class T>
void recorre(const cintura::Pincel& dado, std::int64_t cx, std::int64_t cy, typename Tramo<T>::Paso& dado_p,
             std::int64_t hasta, T ru2, T rv2) {
    const cintura::Pincel pincel = dado;  // copias locales: cada píxel escrito podría tocarlas
    typename Tramo<T>::Paso p = dado_p;
    auto pon = [pincel](std::int64_t x, std::int64_t y) {
        if constexpr (Recorta) {
            if (x < 0 || x >= ANCHO || y < 0 || y >= ALTO) return;
        }
        pincel.copia(y * ANCHO + x);
    };
    for (; p.u < hasta; p.avanza(ru2, rv2)) {
        const auto qx = static_cast<std::int64_t>(Segundo ? p.v : p.u), qy = static_cast<std::int64_t>(Segundo ? p.u : p.v);
        static_cast<void>(qx), static_cast<void>(qy), static_cast<void>(pon);
        if constexpr ((M & 1u) != 0) pon(cx + qx, cy - qy);
        if constexpr ((M & 2u) != 0) pon(cx - qx, cy - qy);
        if constexpr ((M & 4u) != 0) pon(cx - qx, cy + qy);
        if constexpr ((M & 8u) != 0) pon(cx + qx, cy + qy);
    }
    dado_p = p;
}

// Los puntos [desde, hasta) de un tramo, y el v del primero.
template <class T>
struct Trozo {
    std::int64_t desde, hasta;
    T v;
};

// La condición k del arco en el punto (u, v) del tramo, reflejado en el cuadrante Q.
template <int Q, bool Segundo, class T>
[[gnu::always_inline]] inline bool cumple_en(const Arco& arco, int k, T u, T v) {
    constexpr std::int64_t sx = REFLEJO_X[Q], sy = REFLEJO_Y[Q];
    const auto x = static_cast<std::int64_t>(Segundo ? v : u), y = static_cast<std::int64_t>(Segundo ? u : v);
    return arco.cumple(k, sx * x, sy * y);
}

// Un punto del tramo: u y su v.
template <class T>
struct Punto {
    std::int64_t u;
    T v;
};

// El primer punto de (1, n) en que la condición k, que en el 1 vale primero y
// en el último no, ya no lo vale: se busca desde donde la recta corta la
// elipse (corte, en el primer cuadrante), y sólo cambia una vez.
template <int Q, bool Segundo, class T>
Punto<T> cambio(const Arco& arco, const Tramo<T>& t, int k, bool primero, const std::pair<double, double>& corte) {
    auto vale = [&arco, k, primero](T u, T v) { return cumple_en<Q, Segundo>(arco, k, u, v) == primero; };
    const double cu = Segundo ? corte.second : corte.first, cv = Segundo ? corte.first : corte.second;
    T u = static_cast<T>(cu), v;
    if (u >= 2 && u < t.n) {
        v = t.v_cerca(u, static_cast<T>(cv));
    } else {
        u = std::clamp<T>(u, 2, t.n - 1);
        v = t.v_en(u);
    }
    if (!vale(u, v)) {
        for (T w = t.anterior(u, v); u > 2 && !vale(u - 1, w); w = t.anterior(u, v)) {
            --u;
            v = w;
        }
    } else {
        do {
            v = t.siguiente(u, v);
            ++u;
        } while (vale(u, v));
    }
    return {static_cast<std::int64_t>(u), v};
}

// Los puntos del tramo que caen en el arco en el cuadrante Q, que el arco
// parte: a lo sumo dos trozos; devuelve cuántos. El punto 0 es del eje y se
// mira aparte. En los demás cada condición vale lo mismo hasta su cambio, que
// sólo está en el tramo si sus dos puntas no la cumplen igual.
template <int Q, bool Segundo, class T>
int en_el_arco(const Arco& arco, const Tramo<T>& t, const std::array<std::pair<double, double>, 3>& cortes,
               Trozo<T>* r) {
    const std::int64_t n = t.n;
    if (n < 2) return 0;
    const T v1 = t.v1, ultimo = t.ultimo, un = static_cast<T>(n - 1);
    if (!arco.es_union()) {
        Trozo<T> trozo{1, n, v1};
        for (int k = 0; k < 3; ++k) {
            const Arco::Lado lado = arco.lado(Q, k);
            if (lado == Arco::Lado::nunca) return 0;
            if (lado == Arco::Lado::siempre) continue;
            const bool primero = cumple_en<Q, Segundo>(arco, k, T{1}, v1);
            if (primero == cumple_en<Q, Segundo>(arco, k, un, ultimo)) {
                if (!primero) return 0;
                continue;
            }
            const Punto<T> c = cambio<Q, Segundo>(arco, t, k, primero, cortes[static_cast<std::size_t>(k)]);
            if (primero) trozo.hasta = std::min(trozo.hasta, c.u);
            else if (c.u > trozo.desde) trozo = {c.u, trozo.hasta, c.v};
        }
        if (trozo.desde >= trozo.hasta) return 0;
        r[0] = trozo;
        return 1;
    }
    if (arco.lado(Q, 0) == Arco::Lado::siempre || arco.lado(Q, 1) == Arco::Lado::siempre) {
        r[0] = {1, n, v1};
        return 1;
    }
    int cuantos = 0;
    for (int k = 0; k < 2; ++k) {
        if (arco.lado(Q, k) != Arco::Lado::cambia) continue;
        const bool primero = cumple_en<Q, Segundo>(arco, k, T{1}, v1);
        if (primero == cumple_en<Q, Segundo>(arco, k, un, ultimo)) {
            if (!primero) continue;
            r[0] = {1, n, v1};  // todo el tramo
            return 1;
        }
        const Punto<T> c = cambio<Q, Segundo>(arco, t, k, primero, cortes[static_cast<std::size_t>(k)]);
        r[cuantos++] = primero ? Trozo<T>{1, c.u, v1} : Trozo<T>{c.u, n, c.v};
    }
    return cuantos;
}

// Los trozos de los cuadrantes partidos en un tramo, que son dos a lo sumo
// (los del inicio y el final del arco), con el bit de su cuadrante. Sin
// llenarlos antes: se leen sólo los n primeros, y ponerlos a cero costaba un 10 %.
template <class T>
struct Troceado {
    std::array<Trozo<T>, 4> trozos;
    std::array<unsigned, 4> de;
    int n = 0;
};

template <bool Segundo, class T>
Troceado<T> trocea(const Arco& arco, const Tramo<T>& t, unsigned partidos,
                   const std::array<std::pair<double, double>, 3>& cortes) {
    Troceado<T> z;
    auto pon = [&z](int c, unsigned bit) {
        for (; c > 0; --c) z.de[static_cast<std::size_t>(z.n++)] = bit;
    };
    if (partidos & 1u) pon(en_el_arco<0, Segundo>(arco, t, cortes, z.trozos.data() + z.n), 1u);
    if (partidos & 2u) pon(en_el_arco<1, Segundo>(arco, t, cortes, z.trozos.data() + z.n), 2u);
    if (partidos & 4u) pon(en_el_arco<2, Segundo>(arco, t, cortes, z.trozos.data() + z.n), 4u);
    if (partidos & 8u) pon(en_el_arco<3, Segundo>(arco, t, cortes, z.trozos.data() + z.n), 8u);
    return z;
}

// Un tramo del arco, desde el punto 1 (el 0 es del eje), en partes seguidas
// con un mismo juego de cuadrantes que escribir (los cubiertos en todo el
// tramo; cada partido, en sus trozos): cada una va por la copia del bucle de
// su juego. Lo que no escribe nada no se recorre: la parte siguiente empieza
// en el punto que ya se conoce.
template <bool Recorta, bool Segundo, class T>
void tramo_de_arco_fino(const cintura::Pincel& pincel, std::int64_t cx, std::int64_t cy, const Tramo<T>& t,
                        const Troceado<T>& z, unsigned dentro) {
    using Paso = typename Tramo<T>::Paso;
    using Copia = void (*)(const cintura::Pincel&, std::int64_t, std::int64_t, Paso&, std::int64_t, T, T);
    static constexpr auto COPIAS = []<unsigned... M>(std::integer_sequence<unsigned, M...>) {
        return std::array<Copia, 16>{&recorre<Recorta, Segundo, M, T>...};
    }(std::make_integer_sequence<unsigned, 16>{});
    Paso p = t.en(1, t.v1);
    for (std::int64_t desde = 1; desde < t.n;) {
        // Los cuadrantes en desde y hasta dónde siguen siendo ésos.
        unsigned m = dentro;
        std::int64_t hasta = t.n;
        for (int j = 0; j < z.n; ++j) {
            const Trozo<T>& trozo = z.trozos[static_cast<std::size_t>(j)];
            if (trozo.desde <= desde && desde < trozo.hasta) m |= z.de[static_cast<std::size_t>(j)];
            if (trozo.desde > desde) hasta = std::min(hasta, trozo.desde);
            else if (trozo.hasta > desde) hasta = std::min(hasta, trozo.hasta);
        }
        if (m != 0) {
            if (p.u != desde) {  // tras un hueco: empieza un trozo, con su v
                T v = t.v_en(desde);
                for (int j = 0; j < z.n; ++j)
                    if (z.trozos[static_cast<std::size_t>(j)].desde == desde) v = z.trozos[static_cast<std::size_t>(j)].v;
                p = t.en(desde, v);
            }
            COPIAS[m](pincel, cx, cy, p, hasta, t.ru2, t.rv2);
        }
        desde = hasta;
    }
}

// Un arco de la elipse de radios rx, ry > 0, tramo a tramo; los cuatro puntos
// de los ejes, que un cuadrante partido se salta, se miran aparte. T es la
// cuenta del punto medio, la de geometria::cuadrante_elipse.
template <bool Recorta, class T>
void arco_de_elipse(const cintura::Pincel& dado, std::int64_t cx, std::int64_t cy, std::int64_t rx,
                    std::int64_t ry, const Arco& arco) {
    const cintura::Pincel pincel = dado;  // copia local: cada píxel escrito podría tocarlo
    unsigned dentro = 0, partidos = 0, cambian = 0;
    for (int q = 0; q < 4; ++q) {
        dentro |= unsigned{arco.cuadrante(q) == Arco::Parte::dentro} << q;
        if (arco.cuadrante(q) != Arco::Parte::partida) continue;
        partidos |= 1u << q;
        for (int k = 0; k < arco.condiciones(); ++k) cambian |= unsigned{arco.lado(q, k) == Arco::Lado::cambia} << k;
    }
    // Dónde corta cada recta la elipse, llevado al primer cuadrante: lo mismo en todos.
    std::array<std::pair<double, double>, 3> cortes{};
    for (int k = 0; k < 3; ++k)
        if (cambian >> k & 1u) cortes[static_cast<std::size_t>(k)] = arco.corte(k, rx, ry);
    // Los dos tramos acaban cerca del punto de pendiente 1, (rx², ry²) / √(rx² + ry²).
    const double x2 = static_cast<double>(rx) * static_cast<double>(rx), y2 = static_cast<double>(ry) * static_cast<double>(ry);
    const double h = 1 / std::sqrt(x2 + y2);
    // Las cuentas de los dos tramos antes de escribir nada: no dependen unas
    // de otras y el procesador las solapa.
    const Tramo<T> t1(rx, ry, x2 * h, y2 * h), t2(ry, rx, y2 * h, x2 * h);
    const Troceado<T> z1 = trocea<false>(arco, t1, partidos, cortes), z2 = trocea<true>(arco, t2, partidos, cortes);
    tramo_de_arco_fino<Recorta, false>(pincel, cx, cy, t1, z1, dentro);
    tramo_de_arco_fino<Recorta, true>(pincel, cx, cy, t2, z2, dentro);
    // Los puntos de los ejes, los primeros de cada tramo: están si tocan a un
    // cuadrante cubierto o si el arco los tiene.
    constexpr std::array<unsigned, 4> AL_LADO{0b1001, 0b0011, 0b0110, 0b1100};
    const std::array<std::pair<std::int64_t, std::int64_t>, 4> ejes{{{rx, 0}, {0, ry}, {-rx, 0}, {0, -ry}}};
    for (std::size_t j = 0; j < 4; ++j) {
        const auto [px, py] = ejes[j];
        if (((dentro & AL_LADO[j]) || arco.contiene(px, py)) &&
            cintura::dentro(static_cast<int>(cx + px), static_cast<int>(cy - py)))
            pincel.copia((cy - py) * ANCHO + cx + px);
    }
}

// Elipse de un punto de grueso. Una elipse aplastada (un radio 0) es el
// segmento de su eje, o un punto.
void elipse_simple(const cintura::Pincel& pincel, int cx, int cy, std::int64_t rx, std::int64_t ry, const Arco& arco) {
    const cintura::Pincel pinta = pincel;  // copia local: cada píxel escrito podría tocarla
    if (rx < 0 || ry < 0 || rx > geometria::RADIO_MAXIMO || ry > geometria::RADIO_MAXIMO) return;
    if (rx == 0 || ry == 0) {
        // El arco se lee tras cada píxel: una copia local. Los arcos de
        // verdad no la hacen, porque sólo lo leen antes de escribir.
        const Arco copia = arco;
        const std::int64_t desde_x = std::max(-rx, -std::int64_t{cx}), hasta_x = std::min(rx, std::int64_t{ANCHO - 1} - cx);
        const std::int64_t desde_y = std::max(-ry, std::int64_t{cy} - (ALTO - 1)), hasta_y = std::min(ry, std::int64_t{cy});
        for (std::int64_t py = desde_y; py <= hasta_y; ++py)
            for (std::int64_t px = desde_x; px <= hasta_x; ++px)
                if (copia.contiene(px, py)) pinta.pon(static_cast<int>(cx + px), static_cast<int>(cy - py));
        return;
    }
    // Lejos de la pantalla no hay nada que recorrer.
    if (cx + rx < 0 || cx - rx >= ANCHO || cy + ry < 0 || cy - ry >= ALTO) return;
    const bool cabe = cx - rx >= 0 && cx + rx < ANCHO && cy - ry >= 0 && cy + ry < ALTO;
    if (arco.entero()) {
        if (cabe) elipse_entera<false>(pinta, cx, cy, rx, ry);
        else elipse_entera<true>(pinta, cx, cy, rx, ry);
        return;
    }
    // Con radios pequeños basta la cuenta de 64 bits, como en geometria::cuadrante_elipse.
    if (cabe) arco_de_elipse<false, std::int64_t>(pinta, cx, cy, rx, ry, arco);
    else if (rx < 30000 && ry < 30000) arco_de_elipse<true, std::int64_t>(pinta, cx, cy, rx, ry, arco);
    else arco_de_elipse<true, __int128>(pinta, cx, cy, rx, ry, arco);
}

// Cómo corta el arco las filas del interior del cuadrante q: nada, todo, o
// por las condiciones que cambian en él, todas (el cruce, con un arco de 180
// grados o menos) o alguna (la unión). Se saca una vez por cuadrante, con
// las normales y pendientes en variables propias: las escrituras de bytes de
// cada fila no obligan a releer el arco.
struct CorteDeCuadrante {
    enum class Tipo { nada, todo, cruce, reunion };
    Tipo tipo = Tipo::nada;
    int n = 0;  // las condiciones que cambian en el cuadrante
    std::array<Arco::Rayo, 3> normal{};
    std::array<double, 3> pendiente{};

    CorteDeCuadrante(const Arco& arco, int q) {
        const Arco::Parte parte = arco.cuadrante(q);
        if (parte != Arco::Parte::partida) {
            tipo = parte == Arco::Parte::dentro ? Tipo::todo : Tipo::nada;
            return;
        }
        const bool une = arco.es_union();
        for (int k = 0; k < arco.condiciones(); ++k) {
            const Arco::Lado lado = arco.lado(q, k);
            if (lado == (une ? Arco::Lado::siempre : Arco::Lado::nunca)) {
                tipo = une ? Tipo::todo : Tipo::nada;
                return;
            }
            if (lado != Arco::Lado::cambia) continue;
            normal[static_cast<std::size_t>(n)] = arco.normal(k);
            pendiente[static_cast<std::size_t>(n)] = arco.pendiente(k);
            ++n;
        }
        // Sin condiciones que cambien, el cruce lo deja todo y la unión nada.
        tipo = n > 0 ? (une ? Tipo::reunion : Tipo::cruce) : (une ? Tipo::nada : Tipo::todo);
    }

    // Las columnas [a, b] (a <= b) de la fila py (no 0), del interior del
    // cuadrante, que están en el arco. Cada condición mira dónde cae su
    // cruce: a más de dos columnas del tramo vale lo mismo en todo él.
    template <class Llena>
    [[gnu::always_inline]] void pon(std::int64_t py, std::int64_t a, std::int64_t b, Llena&& llena) const {
        if (tipo == Tipo::nada) return;
        if (tipo == Tipo::todo) {
            llena(a, b);
            return;
        }
        const double da = static_cast<double>(a) - 2, db = static_cast<double>(b) + 2;
        const double y = static_cast<double>(py);
        if (tipo == Tipo::cruce) {
            std::int64_t lo = a, hi = b;
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                const double e = pendiente[i] * y;
                if (normal[i].x > 0) {  // vale a la derecha del cruce
                    if (e > db) return;
                    if (e >= da) lo = std::max(lo, Arco::frontera(normal[i], py, e, a, b));
                } else {
                    if (e < da) return;
                    if (e <= db) hi = std::min(hi, Arco::frontera(normal[i], py, e, a, b) - 1);
                }
            }
            if (lo <= hi) llena(lo, hi);
            return;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const double e = pendiente[i] * y;
            const std::int64_t t = e < da ? a : e > db ? b + 1 : Arco::frontera(normal[i], py, e, a, b);
            if (normal[i].x > 0) {
                if (t <= b) llena(t, b);
            } else if (t > a) {
                llena(a, t - 1);
            }
        }
    }
};

// Las columnas de un anillo de grosor 3 a cada distancia p de la fila del
// centro, de pmin a pmax (a lo sumo 480: las filas de la pantalla que toca,
// que arriba y abajo del centro son las mismas): la más lejana del centro de
// la curva exterior y la más cercana de la interior. Memoria de trabajo,
// nunca estado: sólo se escriben y se leen las distancias que tocan la pantalla.
struct ColumnasDeAnillo {
    static constexpr std::int32_t NINGUNA = std::numeric_limits<std::int32_t>::max();
    std::int64_t pmin, pmax;
    std::array<std::int32_t, ALTO> hasta_fuera, desde_dentro;

    // Sin Recorta, todas las filas del anillo caen en la pantalla.
    template <bool Recorta>
    void calcula(std::int64_t cy, std::int64_t rx, std::int64_t ry) {
        const std::int64_t y0 = std::max<std::int64_t>(0, cy - ry - 1), y1 = std::min<std::int64_t>(ALTO - 1, cy + ry + 1);
        pmax = std::max(std::llabs(cy - y0), std::llabs(cy - y1));
        pmin = y0 <= cy && cy <= y1 ? 0 : std::min(std::llabs(cy - y0), std::llabs(cy - y1));
        const auto distancias = static_cast<std::size_t>(pmax - pmin + 1);
        std::fill_n(hasta_fuera.begin(), distancias, -1);
        std::fill_n(desde_dentro.begin(), distancias, NINGUNA);
        const std::int64_t lo = pmin, hi = pmax;
        std::int32_t* const fuera = hasta_fuera.data();
        std::int32_t* const dentro = desde_dentro.data();
        auto lejos = [fuera, lo, hi](std::int64_t px, std::int64_t py) {
            if (Recorta && (py < lo || py > hi)) return;
            fuera[py - lo] = std::max(fuera[py - lo], static_cast<std::int32_t>(px));
        };
        auto cerca = [dentro, lo, hi](std::int64_t px, std::int64_t py) {
            if (Recorta && (py < lo || py > hi)) return;
            dentro[py - lo] = std::min(dentro[py - lo], static_cast<std::int32_t>(px));
        };
        if (rx != ry) {
            geometria::cuadrante_elipse(rx + 1, ry + 1, lejos);
            geometria::cuadrante_elipse(rx - 1, ry - 1, cerca);
            return;
        }
        // En un círculo el segundo tramo del cuadrante es el primero con los
        // ejes cambiados: se recorre uno solo y se apunta dos veces.
        geometria::tramo_elipse(rx + 1, rx + 1, [&lejos](std::int64_t px, std::int64_t py) {
            lejos(px, py);
            lejos(py, px);
        });
        geometria::tramo_elipse(rx - 1, rx - 1, [&cerca](std::int64_t px, std::int64_t py) {
            cerca(px, py);
            cerca(py, px);
        });
    }
    std::int64_t fuera(std::int64_t p) const { return hasta_fuera[static_cast<std::size_t>(p - pmin)]; }
    // 0 donde la curva interior no llega: la fila es un solo tramo.
    std::int64_t dentro(std::int64_t p) const {
        const std::int32_t d = desde_dentro[static_cast<std::size_t>(p - pmin)];
        return d == NINGUNA ? 0 : d;
    }
};

// El anillo entero, de sus columnas. Sin Recorta cabe en la pantalla. Los
// tramos, casi todos de unos pocos píxeles y de un solo color, van derechos
// a la escritura lisa del Rodillo con el puntero y la palabra en registros:
// por el Rodillo entero el anillo tarda un 25 % más.
template <bool Recorta>
void anillo_entero(std::uint8_t color, std::int64_t cx, std::int64_t cy, const ColumnasDeAnillo& c) {
    std::uint8_t* const pix = pantalla().pixeles.data();
    const std::uint64_t w = 0x0101010101010101u * color;
    for (std::int64_t p = c.pmin; p <= c.pmax; ++p) {
        const std::int64_t bo = c.fuera(p), ai = c.dentro(p);
        if (bo < 0) continue;
        std::int64_t x1 = cx - bo, x2 = ai == 0 ? cx + bo : cx - ai, x3 = ai == 0 ? cx + bo + 1 : cx + ai, x4 = cx + bo;
        if constexpr (Recorta) {
            x1 = std::max<std::int64_t>(x1, 0);
            x2 = std::min<std::int64_t>(x2, ANCHO - 1);
            x3 = std::max<std::int64_t>(x3, 0);
            x4 = std::min<std::int64_t>(x4, ANCHO - 1);
        }
        auto fila = [pix, cy](std::int64_t py) -> std::uint8_t* {  // la fila de cy - py, o nada si cae fuera
            const std::int64_t y = cy - py;
            if (Recorta && (y < 0 || y >= ALTO)) return nullptr;
            return pix + y * ANCHO;
        };
        for (std::uint8_t* const f : {fila(p), p != 0 ? fila(-p) : nullptr}) {
            if (!f) continue;
            if (x1 <= x2) cintura::llena_tramo_liso(f, static_cast<int>(x1), static_cast<int>(x2), w);
            if (x3 <= x4) cintura::llena_tramo_liso(f, static_cast<int>(x3), static_cast<int>(x4), w);
        }
    }
}

// El tramo del círculo de radio R que sale de (0, R), con la cuenta de
// tramo_elipse dividida por R² (el signo de la prueba no cambia), y sin
// saltos: el del punto medio, que el procesador no adivina, es lo que más
// costaba. Apunta t[y] = x y luego t[x] = y en cada punto (x, y), así
// t[p] es, en las filas p <= x final, la columna del tramo con los ejes
// cambiados y, en las de más arriba, la última x de la fila. Devuelve la y
// del último punto.
std::int64_t tramo_circulo(std::int64_t radio, std::int32_t* t) {
    std::int64_t x = 0, y = radio, d = 5 - 4 * radio, ultima = radio;
    while (x <= y) {
        t[y] = static_cast<std::int32_t>(x);
        t[x] = static_cast<std::int32_t>(y);
        ultima = y;
        const std::int64_t baja = -std::int64_t{d >= 0};  // todo unos si la y baja
        d += (8 - 8 * y) & baja;
        y += baja;
        d += 8 * x + 12;
        ++x;
    }
    return ultima;
}

// Círculo de grosor 3 entero y en la pantalla: el anillo de anillo_entero
// sin tablas que inicializar ni máximos y mínimos por punto. Cada curva se
// recorre una vez en su octavo; en la fila p la columna de fuera es la
// mayor de la curva de radio r + 1 y la de dentro, la menor de la de r - 1.
// Ni el punto medio ni las filas miran nada que no se sepa de antemano.
void anillo_circulo(std::uint8_t color, std::int64_t cx, std::int64_t cy, std::int64_t r) {
    // Caben en la pantalla: r + 1 < ALTO / 2.
    std::array<std::int32_t, ALTO / 2 + 1> fuera, dentro;
    tramo_circulo(r + 1, fuera.data());
    const std::int64_t interior = r - 1, baja = tramo_circulo(interior, dentro.data());
    std::uint8_t* const centro = pantalla().pixeles.data() + cy * ANCHO + cx;
    const std::uint64_t w = 0x0101010101010101u * color;
    for (std::int64_t p = 0; p <= r + 1; ++p) {
        const std::int64_t bo = fuera[static_cast<std::size_t>(p)];
        std::uint8_t* const arriba = centro - p * ANCHO - bo;
        std::uint8_t* const abajo = centro + p * ANCHO - bo;
        if (p >= interior) {  // sin curva de dentro: la fila entera (la p == 0 va dos veces)
            cintura::llena_tramos_lisos(std::array{arriba, abajo}, static_cast<std::size_t>(2 * bo + 1), w);
            continue;
        }
        // La menor columna de dentro: la del tramo cambiado en las filas de
        // abajo; en las de arriba, la siguiente a la última de la fila de encima.
        const std::int64_t ai = p >= baja ? dentro[static_cast<std::size_t>(p + 1)] + 1 : dentro[static_cast<std::size_t>(p)];
        if (ai > bo) continue;
        cintura::llena_tramos_lisos(std::array{arriba, arriba + bo + ai, abajo, abajo + bo + ai},
                                    static_cast<std::size_t>(bo - ai + 1), w);
    }
}

// El arco de un anillo, de sus columnas. Sin Recorta cabe en la pantalla.
// Cada mitad (arriba y abajo del centro) con algo del arco recorre sus filas
// una vez: en cada una, el tramo de la izquierda y el de la derecha, cada uno
// dentro de un cuadrante, y la columna del eje donde la curva interior no
// llega. La fila del centro va píxel a píxel. Fuera de línea: así el código
// del anillo entero no cambia con el del arco.
template <bool Recorta>
[[gnu::noinline]] void anillo_partido(const cintura::Pincel& pinta, std::int64_t cx, std::int64_t cy, const ColumnasDeAnillo& c, const Arco& arco) {
    std::uint8_t* const pix = pinta.pixeles();
    const std::uint64_t w = 0x0101010101010101u * pinta.color();
    const std::int64_t izquierda = -cx, derecha = ANCHO - 1 - cx;  // las columnas de la pantalla
    struct Llena {  // de cx + a a cx + b de la fila, ya recortado
        std::uint8_t* fila;
        std::uint64_t w;
        std::int64_t cx;
        [[gnu::always_inline]] void operator()(std::int64_t a, std::int64_t b) const {
            if (a <= b) cintura::llena_tramo_liso(fila, static_cast<int>(cx + a), static_cast<int>(cx + b), w);
        }
    };
    if (c.pmin == 0 && c.fuera(0) >= 0) {  // sobre el eje, píxel a píxel
        const std::int64_t bo = c.fuera(0), ai = c.dentro(0);
        const Llena llena{pix + cy * ANCHO, w, cx};
        const std::int64_t a1 = std::max(-bo, izquierda), b1 = std::min(ai == 0 ? bo : -ai, derecha);
        const std::int64_t a2 = std::max(ai == 0 ? bo + 1 : ai, izquierda), b2 = std::min(bo, derecha);
        for (const auto& [a, b] : {std::pair{a1, b1}, std::pair{a2, b2}})
            for (std::int64_t x = a; x <= b; ++x)
                if (arco.contiene(x, 0)) llena(x, x);
    }
    for (const int s : {1, -1}) {  // arriba y abajo
        const CorteDeCuadrante izq(arco, s > 0 ? 1 : 2), der(arco, s > 0 ? 0 : 3);
        // En la columna del eje cada condición sólo ve el signo de py (la y de
        // su normal es 0 o pasa de sen 0,5°): está en el arco en toda la mitad o en ninguna.
        const bool eje = arco.contiene(0, s);
        if (izq.tipo == CorteDeCuadrante::Tipo::nada && der.tipo == CorteDeCuadrante::Tipo::nada && !eje) continue;
        // Las distancias de las filas de la pantalla: cy - s p entre 0 y ALTO - 1.
        const std::int64_t desde = std::max<std::int64_t>({c.pmin, 1, s > 0 ? cy - (ALTO - 1) : -cy});
        const std::int64_t hasta = std::min<std::int64_t>(c.pmax, s > 0 ? cy : ALTO - 1 - cy);
        for (std::int64_t p = desde; p <= hasta; ++p) {
            const std::int64_t bo = c.fuera(p), ai = c.dentro(p);
            if (bo < 0) continue;
            const std::int64_t py = s * p;
            const Llena llena{pix + (cy - py) * ANCHO, w, cx};
            // Donde la curva interior no llega, la fila es un solo tramo, con el eje en medio.
            std::int64_t a1 = -bo, b1 = ai == 0 ? -1 : -ai, a2 = ai == 0 ? 1 : ai, b2 = bo;
            if constexpr (Recorta) {
                a1 = std::max(a1, izquierda);
                b1 = std::min(b1, derecha);
                a2 = std::max(a2, izquierda);
                b2 = std::min(b2, derecha);
            }
            if (a1 <= b1) izq.pon(py, a1, b1, llena);
            if (ai == 0 && eje && (!Recorta || (izquierda <= 0 && 0 <= derecha))) llena(0, 0);
            if (a2 <= b2) der.pon(py, a2, b2, llena);
        }
    }
}

// Anillo de grosor 3: lo que queda entre las curvas de radios -1 y +1, las dos
// incluidas, fila a fila. Donde la curva interior no llega, la fila entera de
// la exterior.
void anillo(const cintura::Pincel& pinta, int centro_x, int centro_y, std::int64_t rx, std::int64_t ry, const Arco& dado) {
    if (rx + 1 > geometria::RADIO_MAXIMO || ry + 1 > geometria::RADIO_MAXIMO) return;
    const std::int64_t cx = centro_x, cy = centro_y;
    if (cx + rx + 1 < 0 || cx - rx - 1 >= ANCHO || cy + ry + 1 < 0 || cy - ry - 1 >= ALTO) return;
    if (dado.entero() && rx == ry && cx - rx - 1 >= 0 && cx + rx + 1 < ANCHO && cy - ry - 1 >= 0 && cy + ry + 1 < ALTO) {
        anillo_circulo(pinta.color(), cx, cy, rx);
        return;
    }
    ColumnasDeAnillo c;
    const bool filas_dentro = cy - ry - 1 >= 0 && cy + ry + 1 < ALTO;
    if (filas_dentro) c.calcula<false>(cy, rx, ry);
    else c.calcula<true>(cy, rx, ry);
    if (dado.entero()) {
        if (filas_dentro && cx - rx - 1 >= 0 && cx + rx + 1 < ANCHO) anillo_entero<false>(pinta.color(), cx, cy, c);
        else anillo_entero<true>(pinta.color(), cx, cy, c);
        return;
    }
    if (filas_dentro && cx - rx - 1 >= 0 && cx + rx + 1 < ANCHO) anillo_partido<false>(pinta, cx, cy, c, dado);
    else anillo_partido<true>(pinta, cx, cy, c, dado);
}

// Elipse o círculo con el grosor en vigor. Con radios de 0 o 1 el grosor 3
// son las curvas de radios -1, 0 y +1.
void curva(int cx, int cy, int rx, int ry, const Arco& arco) {
    const EstadoGrafico& e = estado();
    pantalla().cambia();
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
    pantalla().cambia();
    cintura::linea(cintura::Pincel(e.color, e.modo == 1), x1, y1, x2, y2, patron_linea(), e.grosor);
}

void rectangulo(int x1, int y1, int x2, int y2) {
    const EstadoGrafico& e = estado();
    pantalla().cambia();
    contorno(cintura::Pincel(e.color, e.modo == 1), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
             std::max(y1, y2), patron_linea(), e.grosor);
}

void barra(int x1, int y1, int x2, int y2) {
    const EstadoGrafico& e = estado();
    pantalla().cambia();
    cintura::Rodillo(e.patron, e.colorrelleno).bloque(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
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
    pantalla().cambia();
    cintura::Pincel(std::clamp(color, 0, 15), false).pon(x, y);
}

int pixel(int x, int y) { return cintura::dentro(x, y) ? pantalla().en(x, y) : 0; }

}  // namespace plataforma::graficos
