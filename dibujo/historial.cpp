// El dibujo de la visita, sus figuras y sus instantáneas.
#include "historial.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "comun/graficos.h"
#include "comun/registro.h"

namespace dibujo {

namespace {

using sentencias::Orden;

constexpr int FILA_PALETA = 440;  // la primera de la franja de la paleta
constexpr std::size_t PIXELES = 640 * 480;

// Un trazo en poco sitio: los argumentos de una sentencia caben en 16 bits, y
// los ajustes de la paleta en un byte.
struct STrazoGuardado {
    std::array<std::int16_t, 6> a;
    std::uint8_t orden, color, estilo, colestilo, estilolinea, ancholinea, marca;
};
static_assert(sizeof(STrazoGuardado) <= 20);

STrazoGuardado Guarda(const STrazo& t) {
    STrazoGuardado g{};
    for (std::size_t i = 0; i < g.a.size(); ++i) g.a[i] = static_cast<std::int16_t>(t.sentencia.a[i]);
    g.orden = static_cast<std::uint8_t>(t.sentencia.orden);
    g.color = static_cast<std::uint8_t>(t.color);
    g.estilo = static_cast<std::uint8_t>(t.estilo);
    g.colestilo = static_cast<std::uint8_t>(t.colestilo);
    g.estilolinea = static_cast<std::uint8_t>(t.estilolinea);
    g.ancholinea = static_cast<std::uint8_t>(t.ancholinea);
    g.marca = static_cast<std::uint8_t>(t.marca);
    return g;
}

STrazo Recupera(const STrazoGuardado& g) {
    STrazo t;
    t.sentencia.orden = static_cast<Orden>(g.orden);
    for (std::size_t i = 0; i < g.a.size(); ++i) t.sentencia.a[i] = g.a[i];
    t.color = g.color;
    t.estilo = g.estilo;
    t.colestilo = g.colestilo;
    t.estilolinea = g.estilolinea;
    t.ancholinea = g.ancholinea;
    t.marca = g.marca;
    return t;
}

// Todas las figuras de la visita: primero las hechas, después las deshechas
// que se pueden rehacer, de la más antigua a la más reciente.
std::deque<STrazoGuardado> figuras;
std::size_t hechas = 0;

// Entre dos instantáneas se dibujan como mucho SEPARACION unidades de
// trabajo: una figura cualquiera es una, un relleno, que recorre toda su
// región, dieciséis.
constexpr int SEPARACION = 256;
int Trabajo(const STrazoGuardado& g) { return static_cast<Orden>(g.orden) == Orden::FloodFill ? 64 : 1; }

// El dibujo con las primeras `figuras` figuras, dos píxeles por byte.
struct SInstantanea {
    std::size_t figuras = 0;
    std::vector<std::uint8_t> pixeles;
};
constexpr std::size_t EMPAQUETADA = PIXELES / 2;

// Las imágenes de trabajo: la pantalla entera y tres de la franja (la del
// dibujo, la de la pantalla y la del dibujo tras una figura).
constexpr std::size_t IMAGEN = 4 + PIXELES;
constexpr std::size_t FRANJA = 4 + 640 * 40;
// Toda la memoria de las instantáneas, con la de trabajo, cabe en 8 MB.
constexpr std::size_t MEMORIA_MAXIMA = std::size_t{8} << 20;
constexpr std::size_t MAXIMO_INSTANTANEAS = (MEMORIA_MAXIMA - IMAGEN - 3 * FRANJA) / EMPAQUETADA;
static_assert(MAXIMO_INSTANTANEAS >= 16);

// De menor a mayor número de figuras; la primera es la de la entrada.
std::vector<SInstantanea> instantaneas;
std::vector<std::uint8_t> imagen, franja, viva, nueva;

void Empaqueta(const std::uint8_t* p, std::uint8_t* d) {
    for (std::size_t i = 0; i < EMPAQUETADA; ++i) d[i] = static_cast<std::uint8_t>(p[2 * i] | p[2 * i + 1] << 4);
}

void Desempaqueta(const std::uint8_t* s, std::uint8_t* p) {
    for (std::size_t i = 0; i < EMPAQUETADA; ++i) {
        p[2 * i] = s[i] & 15;
        p[2 * i + 1] = static_cast<std::uint8_t>(s[i] >> 4);
    }
}

// La instantánea más reciente con `n` figuras o menos (la de la entrada
// siempre lo es).
std::size_t Anterior(std::size_t n) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < instantaneas.size() && instantaneas[i].figuras <= n; ++i) k = i;
    return k;
}

// Cuando ya no caben, sale la que menos hueco deja partido por la raíz de lo
// lejos que está de las figuras hechas; nunca la de la entrada. Cerca quedan
// cada SEPARACION; lejos, más espaciadas, pero con la raíz (y no la distancia
// misma) el hueco más grande de 50.000 figuras sigue siendo de unos pocos
// miles. Devuelve su memoria.
std::vector<std::uint8_t> Quita() {
    std::size_t peor = 1;
    double menor = 0;
    for (std::size_t i = 1; i < instantaneas.size(); ++i) {
        const std::size_t antes = instantaneas[i - 1].figuras;
        const std::size_t despues = i + 1 < instantaneas.size() ? instantaneas[i + 1].figuras : figuras.size();
        const std::size_t aqui = instantaneas[i].figuras;
        const std::size_t lejos = aqui > hechas ? aqui - hechas : hechas - aqui;
        const double hueco = static_cast<double>(despues - antes) / std::sqrt(static_cast<double>(lejos + SEPARACION));
        if (i == 1 || hueco < menor) {
            menor = hueco;
            peor = i;
        }
    }
    std::vector<std::uint8_t> libre = std::move(instantaneas[peor].pixeles);
    instantaneas.erase(instantaneas.begin() + static_cast<std::ptrdiff_t>(peor));
    return libre;
}

// La pantalla entera es el dibujo con `n` figuras: se guarda.
void TomaInstantanea(std::size_t n) {
    getimage(0, 0, 639, 479, imagen.data());
    SInstantanea s;
    s.figuras = n;
    if (instantaneas.size() >= MAXIMO_INSTANTANEAS) s.pixeles = Quita();
    s.pixeles.resize(EMPAQUETADA);
    Empaqueta(imagen.data() + 4, s.pixeles.data());
    std::size_t i = 0;
    while (i < instantaneas.size() && instantaneas[i].figuras < n) ++i;
    if (i < instantaneas.size() && instantaneas[i].figuras == n)
        instantaneas[i] = std::move(s);
    else
        instantaneas.insert(instantaneas.begin() + static_cast<std::ptrdiff_t>(i), std::move(s));
}

// Si desde la instantánea anterior a `n` figuras ya se ha dibujado bastante.
bool TocaInstantanea(std::size_t n) {
    int trabajo = 0;
    for (std::size_t i = instantaneas[Anterior(n)].figuras; i < n; ++i)
        if ((trabajo += Trabajo(figuras[i])) >= SEPARACION) return true;
    return false;
}

// Pone en la pantalla entera el dibujo con `n` figuras: la instantánea
// anterior y, encima, las figuras que le faltan, guardando instantáneas por
// el camino para que la próxima vez esté más cerca.
void Reconstruye(std::size_t n) {
    const SInstantanea& s = instantaneas[Anterior(n)];
    std::size_t i = s.figuras;
    Desempaqueta(s.pixeles.data(), imagen.data() + 4);
    putimage(0, 0, imagen.data(), COPY_PUT);
    int trabajo = 0;
    for (; i < n; ++i) {
        const STrazoGuardado& g = figuras[i];
        DibujaTrazo(Recupera(g));
        trabajo += Trabajo(g);
        if (trabajo >= SEPARACION && i + 1 < n) {
            TomaInstantanea(i + 1);
            trabajo = 0;
        }
    }
}

// Dibuja la figura que sigue a las hechas sobre el dibujo: la franja del
// dibujo va a la pantalla mientras tanto, y a la franja de la pantalla pasan
// sólo los píxeles que la figura cambió en la del dibujo.
bool DibujaSiguiente() {
    const STrazo t = Recupera(figuras[hechas]);
    getimage(0, FILA_PALETA, 639, 479, viva.data());
    putimage(0, FILA_PALETA, franja.data(), COPY_PUT);
    DibujaTrazo(t);
    ++hechas;
    if (TocaInstantanea(hechas)) TomaInstantanea(hechas);
    getimage(0, FILA_PALETA, 639, 479, nueva.data());
    bool cambio = false;
    for (std::size_t i = 4; i < FRANJA; ++i)
        if (nueva[i] != franja[i]) {
            viva[i] = nueva[i];
            cambio = true;
        }
    franja.swap(nueva);
    putimage(0, FILA_PALETA, viva.data(), COPY_PUT);
    return cambio;
}

}  // namespace

void DibujaTrazo(const STrazo& t) {
    setcolor(t.color);
    setfillstyle(t.estilo, t.colestilo);
    setlinestyle(t.estilolinea, 0, t.ancholinea);
    setwritemode(0);
    if (t.marca != 0) {
        // La figura que la goma del radio deja sin borrar: la línea del
        // centro a sí mismo, en blanco con o exclusivo.
        const int cx = t.sentencia.a[0], cy = t.sentencia.a[1];
        setwritemode(1);
        setcolor(15);
        line(cx, cy, cx, cy);
        setcolor(t.color);
        setwritemode(0);
    }
    ReproduceSentencia(t.sentencia);
}

void EmpiezaDibujo() {
    figuras.clear();
    hechas = 0;
    instantaneas.clear();
    imagen.resize(IMAGEN);
    franja.resize(FRANJA);
    viva.resize(FRANJA);
    nueva.resize(FRANJA);
    TomaInstantanea(0);
    getimage(0, FILA_PALETA, 639, 479, franja.data());
}

bool DibujaFigura(const STrazo& t) {
    OlvidaRehacer();
    figuras.push_back(Guarda(t));
    return DibujaSiguiente();
}

std::optional<STrazo> DeshazFigura() {
    if (hechas == 0) return std::nullopt;
    const STrazo t = Recupera(figuras[hechas - 1]);
    Reconstruye(hechas - 1);
    --hechas;
    getimage(0, FILA_PALETA, 639, 479, franja.data());
    return t;
}

std::optional<STrazo> RehazFigura(bool& cambio) {
    if (hechas == figuras.size()) return std::nullopt;
    const STrazo t = Recupera(figuras[hechas]);
    cambio = DibujaSiguiente();
    return t;
}

void OlvidaRehacer() {
    figuras.resize(hechas);
    while (instantaneas.size() > 1 && instantaneas.back().figuras > hechas) instantaneas.pop_back();
}

std::size_t FigurasHechas() { return hechas; }
std::size_t FigurasDeshechas() { return figuras.size() - hechas; }

std::size_t MemoriaHistorial() { return figuras.size() * sizeof(STrazoGuardado); }

std::size_t MemoriaInstantaneas() {
    std::size_t m = imagen.capacity() + franja.capacity() + viva.capacity() + nueva.capacity();
    for (const SInstantanea& s : instantaneas) m += s.pixeles.capacity();
    return m;
}

}  // namespace dibujo
