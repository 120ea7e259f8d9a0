/*
 * Builds mouse scripts from cell numbers and coordinates, runs the "dibujo" program on them and
 * turns its captures back into text and pixel counts that tests can compare. A script goes through
 * Dibujo::corre, which leaves a recording and a tone log in the session. The recording can then be
 * replayed in this process by reproduce and compared with the capture. Text reading and replaying
 * share the library's single screen, so each of them overwrites what the other left there.
 */
#include "lienzo_apoyo.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <vector>

#include "comun/registro.h"
#include "comun/sentencias.h"
#include "plataforma/cp437.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace pruebas::lienzo {

namespace g = plataforma::graficos;

namespace {

// The index is the cell number that clic(int) takes, so reordering entries changes what the tests
// press. Corners are x1, y1, x2, y2.
constexpr std::array<Rect, 36> CELDAS{{
    {5, 453, 15, 464},    {20, 453, 30, 464},   {35, 453, 45, 464},   {50, 453, 60, 464},
    {65, 453, 75, 464},   {80, 453, 90, 464},   {95, 453, 105, 464},  {110, 453, 120, 464},
    {125, 453, 135, 464}, {140, 453, 150, 464}, {155, 453, 165, 464}, {170, 453, 180, 464},
    {185, 453, 195, 464}, {200, 453, 210, 464}, {215, 453, 225, 464}, {230, 453, 240, 464},
    {596, 453, 639, 464}, {305, 453, 355, 464}, {355, 453, 365, 464}, {365, 453, 375, 464},
    {375, 453, 418, 464}, {418, 453, 477, 464}, {477, 453, 504, 464}, {504, 453, 514, 459},
    {514, 453, 524, 459}, {504, 459, 514, 464}, {514, 459, 524, 464}, {524, 453, 530, 464},
    {533, 453, 591, 464}, {5, 440, 35, 451},    {35, 440, 45, 451},   {50, 440, 133, 451},
    {138, 440, 197, 451}, {202, 440, 253, 451}, {253, 440, 312, 451}, {317, 440, 360, 451},
}};

// Filas que se miran de cada carácter, alrededor de la fila de centrado.
constexpr int ARRIBA = 5, ABAJO = 5;

// The key has 88 characters, 11 rows of 8. Only the exact ink colour counts, so text in another
// colour looks blank.
std::string forma(int x, int yc, int tinta, auto&& pixel) {
    std::string f;
    for (int y = yc - ARRIBA; y <= yc + ABAJO; ++y)
        for (int i = 0; i < 8; ++i) f += pixel(x + i, y) == tinta ? '#' : '.';
    return f;
}

// Forma de cada byte de la página 437 dibujado por la propia biblioteca; ante
// dos bytes de igual forma gana el primero (el ASCII).
const std::map<std::string, char>& glifos() {
    // Built once, on the first call, which wipes whatever the library's screen held.
    static const std::map<std::string, char> tabla = [] {
        std::map<std::string, char> t;
        std::vector<int> orden;
        for (int b = 32; b < 127; ++b) orden.push_back(b);
        for (int b = 127; b < 256; ++b) orden.push_back(b);
        // Byte 0 is left out because it would end the string.
        for (int b = 1; b < 32; ++b) orden.push_back(b);
        for (int b : orden) {
            g::reinicia();
            g::pon_color(BLANCO);
            g::pon_estilo_texto(0, 0, 1);
            g::pon_justificacion(0, 1);
            const char s[2] = {static_cast<char>(b), '\0'};
            g::texto_en(16, 240, s);
            const auto f = forma(16, 240, BLANCO, [](int x, int y) { return g::pixel(x, y); });
            // emplace keeps the entry already there, which is what makes the order above decide
            // ties; a blank cell therefore reads as a space.
            t.emplace(f, static_cast<char>(b));
        }
        g::reinicia();
        return t;
    }();
    return tabla;
}

}  // namespace

// at() throws for a number outside 0 to 35; a negative one wraps to a huge index and throws too.
Rect celda(int n) { return CELDAS.at(static_cast<std::size_t>(n)); }

std::string clic(int n) {
    const Rect r = celda(n);
    // Integer midpoint: cell 20 (375,453,418,464) gives 396,458.
    return clic((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

std::string clic(int x, int y) { return "clic " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

std::string veces(int n, const std::string& linea) {
    std::string s;
    for (int i = 0; i < n; ++i) s += linea;
    return s;
}

// Five bytes, with the frequency low byte first: 440 is written as B8 01.
Dibujo::Dibujo(Opciones o) {
    std::string bytes;
    bytes += static_cast<char>(o.sonidos);
    bytes += static_cast<char>(o.frecuencia & 0xFF);
    bytes += static_cast<char>((o.frecuencia >> 8) & 0xFF);
    bytes += static_cast<char>(o.pixelado);
    bytes += static_cast<char>(o.senalizarcentro);
    s_.escribe("opciones.dat", bytes);
}

// previo runs before the click at 319,180 and guion after it.
Resultado Dibujo::corre(const std::string& guion, const std::string& previo) {
    return s_.ejecuta("dibujo", previo + "clic 319 180\n" + guion + "fin\n",
                      {"--grabar", "grabado.txt", "--registro-sonido", "tonos.txt"});
}

int Dibujo::tonos() const {
    std::istringstream e(s_.lee("tonos.txt"));
    std::string linea;
    int n = 0;
    while (std::getline(e, linea))
        if (linea.rfind("tono ", 0) == 0) ++n;
    return n;
}

// Stops at the first character that would not fit whole: at width 640 from x=0, the 80th ends at
// column 639 and is still read. Unknown shapes become '?', and trailing spaces are dropped.
std::string lee_texto(const Captura& c, int x, int yc, int caracteres, int tinta) {
    const auto& tabla = glifos();
    std::string bytes;
    for (int i = 0; i < caracteres && x + 8 * i + 7 < c.ancho; ++i) {
        const auto f = forma(x + 8 * i, yc, tinta, [&c](int px, int py) { return c.en(px, py); });
        const auto it = tabla.find(f);
        bytes += it == tabla.end() ? '?' : it->second;
    }
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return plataforma::cp437_a_utf8(bytes);
}

std::string estado(const Captura& c) { return lee_texto(c, 0, 474, 80); }

// A parse error marks the test as failed but does not stop it; whatever sentences were read are
// still replayed.
Captura reproduce(const std::string& grabado) {
    const sentencias::Lectura l = sentencias::lee_registro(grabado);
    if (l.error)
        ADD_FAILURE() << "registro mal escrito, " << l.error->linea << ":" << l.error->columna << ": "
                      << l.error->motivo << "\n" << grabado;
    g::reinicia();
    ReproduceSentencias(l.sentencias);
    Captura c;
    c.ancho = plataforma::ANCHO;
    c.alto = plataforma::ALTO;
    const auto& p = plataforma::pantalla().pixeles;
    // Copied, because the next replay draws on the same screen.
    c.colores.assign(p.begin(), p.end());
    return c;
}

// Both rows are included, so 0 to 439 compares 440 rows. The width comes from a, so b must be at
// least as wide.
int diferencias(const Captura& a, const Captura& b, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = 0; x < a.ancho; ++x)
            if (a.en(x, y) != b.en(x, y)) ++n;
    return n;
}

// The steps run in one session, so each capture shows the effect of its step and of those before
// it.
Resultado comprueba_pasos(Dibujo& d, const std::vector<Paso>& pasos) {
    std::string guion;
    for (std::size_t i = 0; i < pasos.size(); ++i)
        guion += pasos[i].guion + "captura paso" + std::to_string(i) + ".png\n";
    const Resultado r = d.corre(guion);
    EXPECT_EQ(r.estado, 0) << r.errores;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        SCOPED_TRACE("paso " + std::to_string(i) + ":\n" + pasos[i].guion);
        const Captura c = d.captura("paso" + std::to_string(i) + ".png");
        // An empty text means the status line is not checked.
        if (!pasos[i].estado.empty()) {
            EXPECT_EQ(estado(c), pasos[i].estado);
        }
        for (const Pixel& p : pasos[i].pixeles)
            EXPECT_EQ(c.en(p.x, p.y), p.color) << "en (" << p.x << "," << p.y << ")";
    }
    return r;
}

}  // namespace pruebas::lienzo
