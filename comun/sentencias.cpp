#include "comun/sentencias.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "plataforma/sistema/cita.h"

namespace sentencias {

namespace {

// Clases de bytes, en una tabla: el lector mira una por byte.
enum Clase : std::uint8_t { OTRO, LETRA, CIFRA, BLANCO };
constexpr std::array<std::uint8_t, 256> CLASES = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = LETRA;
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = LETRA;
    t['_'] = LETRA;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = CIFRA;
    for (const char c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[static_cast<unsigned char>(c)] = BLANCO;
    return t;
}();
constexpr std::uint8_t clase(int c) { return c < 0 ? std::uint8_t{OTRO} : CLASES[static_cast<std::size_t>(c)]; }
constexpr bool cifra(int c) { return clase(c) == CIFRA; }
// Los blancos que pueden separar un «\» de su salto y dejarlo como empalme.
constexpr bool blanco_de_linea(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

constexpr std::size_t BLOQUE = std::size_t{64} << 10;  // bytes que se piden a la fuente de cada vez

constexpr const char* EMPALME =
    "«\\» al final de una línea de comentario: en C empalma con él la línea siguiente";

using plataforma::cita;

// Un byte citado: los de control y los que no son ASCII, en hexadecimal.
std::string cita_byte(int c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f) return std::string("«") + static_cast<char>(b) + "»";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    return std::string("el byte ") + hex;
}

std::string cuantos(const Forma& f) {
    return cita(f.nombre) + " lleva " + std::to_string(f.argumentos) +
           (f.argumentos == 1 ? " argumento" : " argumentos");
}

// La forma de un nombre; en cuanto coincide uno no se mira más.
const Forma* busca(std::string_view nombre) {
    for (const Forma& f : FORMAS)
        if (f.nombre == nombre) return &f;
    return nullptr;
}

}  // namespace

// Piezas del texto: un nombre, un número, un signo de puntuación o el final.
// Se copian sus primeros bytes (los mensajes de error los citan): el texto de
// la fuente no sigue en memoria tras el bloque siguiente.
struct Lector::Pieza {
    enum class Tipo { Nombre, Numero, Abre, Cierra, Coma, PuntoYComa, Fin, Mala };
    Tipo tipo = Tipo::Fin;
    long valor = 0;  // Numero, ya acotado a ±70000 para no desbordar
    int linea = 1, columna = 1;
    std::uint64_t byte = 0;
    std::size_t largo = 0;
    std::array<char, 40> texto;  // sin iniciar: sólo cuentan los `largo` primeros

    void pon(int c) {
        if (largo < texto.size()) texto[largo] = static_cast<char>(c);
        ++largo;
    }
    std::string_view vista() const { return {texto.data(), std::min(largo, texto.size())}; }
    std::string citada() const { return cita(vista()) + (largo > texto.size() ? "..." : ""); }
};
using Tipo = Lector::Pieza::Tipo;

Lector::Lector(std::string_view texto)
    : p_(texto.data()), fin_(texto.data() + texto.size()), inicio_(texto.data()) {}

Lector::Lector(Fuente fuente, Marca desde)
    : base_(desde.byte), linea_(desde.linea), columna_(desde.columna), fuente_(std::move(fuente)),
      bufer_(BLOQUE), agotada_(false) {
    p_ = fin_ = inicio_ = bufer_.data();
}

int Lector::mira(std::size_t k) {
    if (static_cast<std::size_t>(fin_ - p_) > k) return static_cast<unsigned char>(p_[k]);
    return rellena(k) ? static_cast<unsigned char>(p_[k]) : -1;
}

// Pide bytes hasta tener k + 1 desde el actual; lo que queda pasa al principio.
bool Lector::rellena(std::size_t k) {
    while (!agotada_ && static_cast<std::size_t>(fin_ - p_) <= k) {
        const auto quedan = static_cast<std::size_t>(fin_ - p_);
        char* b = bufer_.data();
        if (p_ != b) {
            std::memmove(b, p_, quedan);
            base_ += static_cast<std::uint64_t>(p_ - inicio_);
            inicio_ = p_ = b;
            fin_ = b + quedan;
        }
        const std::size_t n = fuente_(b + quedan, bufer_.size() - quedan);
        if (n == 0)
            agotada_ = true;
        else
            fin_ += std::min(n, bufer_.size() - quedan);
    }
    return static_cast<std::size_t>(fin_ - p_) > k;
}

void Lector::avanza() {
    if (*p_ == '\n') {
        ++linea_;
        columna_ = 1;
    } else {
        ++columna_;
    }
    ++p_;
}

bool Lector::falla(int linea, int columna, std::string motivo) {
    if (!error_) error_ = Error{linea, columna, std::move(motivo)};
    return false;
}

bool Lector::falla_en(const Pieza& p, std::string motivo) { return falla(p.linea, p.columna, std::move(motivo)); }

// Lo que se esperaba y no llegó: una pieza mala ya ha dicho su motivo.
bool Lector::esperaba(const Pieza& p, const char* que) {
    if (p.tipo == Tipo::Mala) return false;
    if (p.tipo == Tipo::Fin) return falla_en(p, std::string("el texto acaba y se esperaba ") + que);
    return falla_en(p, std::string("se esperaba ") + que + " y hay " + p.citada());
}

// Salta blancos y comentarios. Un comentario sin cerrar es un error en su
// principio; un empalme de línea en un comentario, en su «\».
bool Lector::salta_blancos() {
    for (;;) {
        int c = mira(0);
        while (clase(c) == BLANCO) {
            avanza();
            c = mira(0);
        }
        if (c != '/') return true;
        const int d = mira(1);
        if (d != '/' && d != '*') return true;
        const bool de_bloque = d == '*';
        const int linea = linea_, columna = columna_;
        avanza();
        avanza();
        // El «\» (o su trigrafo «??/») que sólo tiene blancos hasta el salto.
        bool barra = false;
        int barra_linea = 0, barra_columna = 0;
        int antes1 = 0, antes2 = 0;
        for (;;) {
            c = mira(0);
            if (c < 0 || c == '\n') {
                if (barra) return falla(barra_linea, barra_columna, EMPALME);
                if (c < 0 && de_bloque) return falla(linea, columna, "comentario sin cerrar");
                if (!de_bloque) break;
            } else if (de_bloque && c == '*' && mira(1) == '/') {
                avanza();
                avanza();
                break;
            }
            if (c == '\\') {
                barra = true;
                barra_linea = linea_;
                barra_columna = columna_;
            } else if (c == '/' && antes1 == '?' && antes2 == '?') {
                barra = true;
                barra_linea = linea_;
                barra_columna = columna_ - 2;
            } else if (!blanco_de_linea(c)) {
                barra = false;
            }
            antes2 = antes1;
            antes1 = c;
            avanza();
        }
    }
}

void Lector::pieza(Pieza& p) {
    p.largo = 0;
    p.valor = 0;
    if (!salta_blancos()) {
        p.tipo = Tipo::Mala;
        return;
    }
    p.linea = linea_;
    p.columna = columna_;
    p.byte = base_ + static_cast<std::uint64_t>(p_ - inicio_);
    const int c = mira(0);
    if (c < 0) {
        p.tipo = Tipo::Fin;
        return;
    }
    // Ni nombres ni números llevan saltos de línea: la columna se cuenta sola.
    if (clase(c) == LETRA) {
        for (int d = c; clase(d) == LETRA || clase(d) == CIFRA; d = mira(0)) {
            p.pon(d);
            ++p_;
            ++columna_;
        }
        p.tipo = Tipo::Nombre;
        return;
    }
    if (cifra(c) || ((c == '-' || c == '+') && cifra(mira(1)))) {
        const bool negativo = c == '-';
        if (!cifra(c)) {
            p.pon(c);
            ++p_;
            ++columna_;
        }
        const bool cero_delante = mira(0) == '0' && cifra(mira(1));
        long v = 0;
        for (int d = mira(0); cifra(d); d = mira(0)) {
            if (v < 70000) v = v * 10 + (d - '0');
            p.pon(d);
            ++p_;
            ++columna_;
        }
        const int d = mira(0);
        p.tipo = Tipo::Mala;
        if (clase(d) == LETRA || d == '.') {
            falla_en(p, "número mal formado");
            return;
        }
        // En C un 0 delante es octal: mejor no admitirlo que leerlo distinto.
        if (cero_delante) {
            falla_en(p, "un número no puede empezar por 0");
            return;
        }
        p.tipo = Tipo::Numero;
        p.valor = negativo ? -v : v;
        return;
    }
    p.pon(c);
    ++p_;
    ++columna_;
    switch (c) {
    case '(': p.tipo = Tipo::Abre; break;
    case ')': p.tipo = Tipo::Cierra; break;
    case ',': p.tipo = Tipo::Coma; break;
    case ';': p.tipo = Tipo::PuntoYComa; break;
    default:
        p.tipo = Tipo::Mala;
        falla_en(p, "carácter inesperado: " + cita_byte(c));
        break;
    }
}

bool Lector::siguiente(Sentencia& s) {
    if (error_) return false;
    Pieza p;
    pieza(p);
    if (p.tipo == Tipo::Fin || p.tipo == Tipo::Mala) return false;
    if (p.tipo != Tipo::Nombre) return esperaba(p, "una sentencia");
    const Forma* f = busca(p.vista());
    if (!f) return falla_en(p, "orden desconocida " + p.citada());
    const Marca aqui{p.byte, p.linea, p.columna};
    s.orden = f->orden;
    s.linea = p.linea;
    s.columna = p.columna;
    s.a = {};
    pieza(p);
    if (p.tipo != Tipo::Abre) return esperaba(p, ("«(» tras " + cita(f->nombre)).c_str());
    for (std::size_t k = 0; k < f->argumentos; ++k) {
        pieza(p);
        if (k > 0) {
            if (p.tipo == Tipo::Cierra) return falla_en(p, "faltan argumentos: " + cuantos(*f));
            if (p.tipo != Tipo::Coma) return esperaba(p, "«,»");
            pieza(p);
        }
        if (p.tipo == Tipo::Cierra) return falla_en(p, "faltan argumentos: " + cuantos(*f));
        if (p.tipo != Tipo::Numero) return esperaba(p, "un número");
        // El patrón de setlinestyle es un unsigned de 16 bits; el resto, int de 16 bits.
        const bool patron = f->orden == Orden::SetLineStyle && k == 1;
        const long menor = patron ? 0 : -32768, mayor = patron ? 65535 : 32767;
        if (p.valor < menor || p.valor > mayor)
            return falla_en(p, "número fuera del rango de 16 bits (" + std::to_string(menor) + " a " +
                                   std::to_string(mayor) + "): " + p.citada());
        s.a[k] = static_cast<int>(p.valor);
    }
    pieza(p);
    if (p.tipo == Tipo::Coma) return falla_en(p, "sobran argumentos: " + cuantos(*f));
    if (p.tipo != Tipo::Cierra) return esperaba(p, "«)»");
    pieza(p);
    if (p.tipo != Tipo::PuntoYComa) return esperaba(p, "«;» al final de la sentencia");
    marca_ = aqui;
    return true;
}

const Forma& forma(Orden o) {
    for (const Forma& f : FORMAS)
        if (f.orden == o) return f;
    return FORMAS[0];
}

Lectura lee_registro(std::string_view texto) {
    Lectura r;
    // Una sentencia de dibujo ocupa unos 20 bytes: así el vector casi nunca crece.
    r.sentencias.reserve(texto.size() / 16);
    Lector l(texto);
    Sentencia s;
    while (l.siguiente(s)) r.sentencias.push_back(s);
    if (l.error()) {
        r.error = l.error();
        r.sentencias.clear();
    }
    return r;
}

std::vector<std::span<const Sentencia>> bloques(std::span<const Sentencia> s) {
    std::vector<std::span<const Sentencia>> b;
    std::size_t desde = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool corte = i == s.size() || (s[i].orden == Orden::ClearDevice && i > 0);
        if (corte && i > desde) {
            b.push_back(s.subspan(desde, i - desde));
            desde = i;
        }
    }
    return b;
}

std::string texto_de(const Sentencia& s) {
    const Forma& f = forma(s.orden);
    std::string t(f.nombre);
    t += '(';
    for (std::size_t k = 0; k < f.argumentos; ++k) {
        if (k > 0) t += ',';
        t += std::to_string(s.a[k]);
    }
    return t + ");";
}

}  // namespace sentencias
