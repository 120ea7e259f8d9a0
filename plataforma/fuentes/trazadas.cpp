#include "plataforma/fuentes/trazadas.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/sistema/disco.h"

namespace plataforma::fuentes {

namespace {

// Tamaño 1..10. El 2 de la gótica cabe en las entradas de menú; el 3 avanza
// unos 12 píxeles por letra y no pasa de 24 de alto; el 1 de la pequeña
// escribe una línea de 40 letras en media pantalla.
constexpr std::array<Escala, 10> ESCALAS{{
    {3, 8}, {1, 2}, {2, 3}, {5, 6}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1},
}};

enum class Acento { agudo, grave, circunflejo, dieresis, anillo, tilde, cedilla };

// Trazos de cada acento en unidades Hershey, con el origen en el centro de su
// base (arriba de la letra; la cedilla, debajo).
std::vector<std::vector<Punto>> trazos_acento(Acento a) {
    switch (a) {
        case Acento::agudo: return {{{-2, 0}, {2, -5}}};
        case Acento::grave: return {{{2, 0}, {-2, -5}}};
        case Acento::circunflejo: return {{{-3, 0}, {0, -4}, {3, 0}}};
        case Acento::dieresis:
            return {{{-4, -2}, {-2, -2}, {-2, 0}, {-4, 0}, {-4, -2}}, {{2, -2}, {4, -2}, {4, 0}, {2, 0}, {2, -2}}};
        case Acento::anillo: return {{{0, -5}, {2, -3}, {2, -2}, {0, 0}, {-2, -2}, {-2, -3}, {0, -5}}};
        case Acento::tilde: return {{{-4, -1}, {-2, -3}, {2, -1}, {4, -3}}};
        case Acento::cedilla: return {{{0, 0}, {0, 2}, {2, 3}, {2, 5}, {-2, 6}}};
    }
    return {};
}

struct Compuesta {
    unsigned char byte;
    char base;
    Acento acento;
};

constexpr std::array<Compuesta, 31> COMPUESTAS{{
    {0x80, 'C', Acento::cedilla},     {0x81, 'u', Acento::dieresis},    {0x82, 'e', Acento::agudo},
    {0x83, 'a', Acento::circunflejo}, {0x84, 'a', Acento::dieresis},    {0x85, 'a', Acento::grave},
    {0x86, 'a', Acento::anillo},      {0x87, 'c', Acento::cedilla},     {0x88, 'e', Acento::circunflejo},
    {0x89, 'e', Acento::dieresis},    {0x8A, 'e', Acento::grave},       {0x8B, 'i', Acento::dieresis},
    {0x8C, 'i', Acento::circunflejo}, {0x8D, 'i', Acento::grave},       {0x8E, 'A', Acento::dieresis},
    {0x8F, 'A', Acento::anillo},      {0x90, 'E', Acento::agudo},       {0x93, 'o', Acento::circunflejo},
    {0x94, 'o', Acento::dieresis},    {0x95, 'o', Acento::grave},       {0x96, 'u', Acento::circunflejo},
    {0x97, 'u', Acento::grave},       {0x98, 'y', Acento::dieresis},    {0x99, 'O', Acento::dieresis},
    {0x9A, 'U', Acento::dieresis},    {0xA0, 'a', Acento::agudo},       {0xA1, 'i', Acento::agudo},
    {0xA2, 'o', Acento::agudo},       {0xA3, 'u', Acento::agudo},       {0xA4, 'n', Acento::tilde},
    {0xA5, 'N', Acento::tilde},
}};

struct Caja {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool vacia = true;
};

Caja tinta(const GlifoTrazado& g) {
    Caja c;
    for (const auto& t : g.trazos)
        for (const auto& p : t) {
            if (c.vacia) c = {p.x, p.y, p.x, p.y, false};
            c.x1 = std::min(c.x1, p.x);
            c.y1 = std::min(c.y1, p.y);
            c.x2 = std::max(c.x2, p.x);
            c.y2 = std::max(c.y2, p.y);
        }
    return c;
}

void anade(GlifoTrazado& g, const std::vector<std::vector<Punto>>& trazos, int dx, int dy) {
    for (auto t : trazos) {
        for (auto& p : t) p = {p.x + dx, p.y + dy};
        g.trazos.push_back(std::move(t));
    }
}

// La i y la j pierden el punto bajo un acento: fuera los trazos que quedan
// enteros por encima de la altura de la x.
GlifoTrazado sin_punto(GlifoTrazado g, int altura_x) {
    std::erase_if(g.trazos, [altura_x](const std::vector<Punto>& t) {
        return std::all_of(t.begin(), t.end(), [altura_x](const Punto& p) { return p.y < altura_x; });
    });
    return g;
}

GlifoTrazado acentuada(const GlifoTrazado& base, Acento a, int altura_x) {
    GlifoTrazado g = base;
    const Caja c = tinta(g);
    const int centro = (c.x1 + c.x2) / 2;
    if (a == Acento::cedilla) anade(g, trazos_acento(a), centro, c.y2);
    else anade(g, trazos_acento(a), centro, std::min(c.y1, altura_x) - 2);
    return g;
}

// ¡ y ¿: el signo girado media vuelta sobre el centro de su tinta.
GlifoTrazado girada(GlifoTrazado g) {
    const Caja c = tinta(g);
    for (auto& t : g.trazos)
        for (auto& p : t) p = {c.x1 + c.x2 - p.x, c.y1 + c.y2 - p.y};
    return g;
}

// æ y Æ: las dos letras seguidas, la segunda montada un poco sobre la primera.
GlifoTrazado ligada(const GlifoTrazado& a, const GlifoTrazado& b) {
    GlifoTrazado g = a;
    const int dx = a.derecha - b.izquierda - 4;
    anade(g, b.trazos, dx, 0);
    g.derecha = b.derecha + dx;
    return g;
}

// ª y º: la letra a media escala, volada sobre la altura de la x y subrayada.
GlifoTrazado volada(const GlifoTrazado& base, int altura_x) {
    GlifoTrazado g;
    const Caja c = tinta(base);
    const int dy = altura_x - 3 - c.y2 / 2;
    for (auto t : base.trazos) {
        for (auto& p : t) p = {p.x / 2, p.y / 2 + dy};
        g.trazos.push_back(std::move(t));
    }
    g.trazos.push_back({{c.x1 / 2, altura_x - 1}, {c.x2 / 2, altura_x - 1}});
    g.izquierda = base.izquierda / 2 - 1;
    g.derecha = base.derecha / 2 + 1;
    return g;
}

// Como los ficheros de datos: sólo ficheros normales, sin esperar a un FIFO.
std::optional<std::vector<std::uint8_t>> lee_fichero(const std::string& ruta) {
    constexpr std::size_t MAXIMO = 1 << 20;  // los .jhf reales ocupan unos kilobytes
    std::FILE* f = sistema::abre_para_leer(ruta.c_str(), false);
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> bloque{};
    std::size_t n = 0;
    while (bytes.size() <= MAXIMO && (n = std::fread(bloque.data(), 1, bloque.size(), f)) > 0)
        bytes.insert(bytes.end(), bloque.begin(), bloque.begin() + static_cast<std::ptrdiff_t>(n));
    const bool bien = !std::ferror(f) && bytes.size() <= MAXIMO;
    std::fclose(f);
    if (!bien) return std::nullopt;
    return bytes;
}

std::unique_ptr<TipoTrazado> carga(int fuente) {
    const std::string nombre = fichero_trazado(fuente);
    if (nombre.empty()) return nullptr;
    const char* var = std::getenv("PINTOLAR_HERSHEY");
    const std::string sistema = var ? var : "/usr/share/hershey-fonts";
    std::vector<std::string> rutas{"./" + nombre};
    if (!sistema.empty()) rutas.push_back(sistema + "/" + nombre);
    for (const auto& ruta : rutas) {
        const auto bytes = lee_fichero(ruta);
        if (!bytes) continue;
        if (const auto f = lee_hershey(*bytes)) return std::make_unique<TipoTrazado>(compone(*f));
    }
    return nullptr;
}

struct Cargado {
    bool buscado = false;
    std::unique_ptr<TipoTrazado> tipo;
};
std::array<Cargado, 2> cargados;  // fuente 2 y fuente 4

}  // namespace

TipoTrazado compone(const FuenteHershey& f) {
    TipoTrazado t;
    // Los glifos del fichero son ASCII desde el espacio.
    for (std::size_t i = 0; i < f.glifos.size() && 0x20 + i < 0x7F; ++i) t.glifos[0x20 + i] = f.glifos[i];
    const auto& g = t.glifos;
    const int altura_x = tinta(g['x']).y1;

    std::array<bool, 256> hecho{};
    for (int b = 0x20; b < 0x7F; ++b) hecho[static_cast<std::size_t>(b)] = true;
    std::array<GlifoTrazado, 256> nuevos;
    auto pon = [&](unsigned char b, GlifoTrazado glifo) {
        nuevos[b] = std::move(glifo);
        hecho[b] = true;
    };
    for (const auto& c : COMPUESTAS) {
        const auto& base = g[static_cast<unsigned char>(c.base)];
        pon(c.byte, acentuada(c.base == 'i' ? sin_punto(base, altura_x) : base, c.acento, altura_x));
    }
    pon(0xAD, girada(g['!']));
    pon(0xA8, girada(g['?']));
    pon(0x91, ligada(g['a'], g['e']));
    pon(0x92, ligada(g['A'], g['E']));
    pon(0xA6, volada(g['a'], altura_x));
    pon(0xA7, volada(g['o'], altura_x));
    pon(0xFF, g[' ']);
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (b >= 0x20 && b < 0x7F) continue;
        // Los bytes de control (saltos de línea incluidos) ocupan su sitio sin dibujar.
        const bool control = b < 0x20 || b == 0x7F;
        t.glifos[i] = hecho[i] ? nuevos[i] : control ? g[' '] : g['?'];
    }

    Caja letras;
    for (int b = 0x20; b < 0x7F; ++b) {
        const bool letra = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        const Caja c = tinta(g[static_cast<std::size_t>(b)]);
        if (!letra || c.vacia) continue;
        if (letras.vacia) letras = c;
        letras.y1 = std::min(letras.y1, c.y1);
        letras.y2 = std::max(letras.y2, c.y2);
    }
    t.arriba = letras.vacia ? -12 : letras.y1;
    t.abajo = letras.vacia ? 9 : letras.y2;
    return t;
}

Escala escala(int tamano) {
    return ESCALAS[static_cast<std::size_t>(std::clamp(tamano, 1, 10) - 1)];
}

std::string fichero_trazado(int fuente) {
    switch (fuente) {
        case 2: return "futural.jhf";
        case 4: return "gothiceng.jhf";
        default: return "";
    }
}

const TipoTrazado* tipo_trazado(int fuente) {
    if (fuente != 2 && fuente != 4) return nullptr;
    auto& c = cargados[fuente == 2 ? 0 : 1];
    if (!c.buscado) {
        c.tipo = carga(fuente);
        c.buscado = true;
    }
    return c.tipo.get();
}

void olvida_trazados() {
    for (auto& c : cargados) c = {};
}

}  // namespace plataforma::fuentes
