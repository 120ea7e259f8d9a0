#include "comun/sentencias.h"

#include <cstdio>

#include "plataforma/sistema/cita.h"

namespace sentencias {

namespace {

// Piezas del texto: un nombre, un número, un signo de puntuación o el final.
struct Pieza {
    enum class Tipo { Nombre, Numero, Abre, Cierra, Coma, PuntoYComa, Fin, Mala };
    Tipo tipo = Tipo::Fin;
    std::string_view texto;
    long valor = 0;  // Numero, ya acotado a ±70000 para no desbordar
    int linea = 1, columna = 1;
    std::string motivo;  // Mala
};
using Tipo = Pieza::Tipo;

bool letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }
bool blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

using plataforma::cita;

// Un byte citado: los de control y los que no son ASCII, en hexadecimal.
std::string cita(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f) return std::string("«") + c + "»";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    return std::string("el byte ") + hex;
}

class Lector {
public:
    explicit Lector(std::string_view t) : t_(t) {}

    Pieza siguiente() {
        if (std::string e = salta_blancos(); !e.empty()) return mala(std::move(e));
        Pieza p;
        p.linea = linea_;
        p.columna = columna_;
        if (i_ >= t_.size()) return p;
        const std::size_t desde = i_;
        const char c = t_[i_];
        if (letra(c)) {
            while (i_ < t_.size() && (letra(t_[i_]) || cifra(t_[i_]))) avanza();
            p.tipo = Tipo::Nombre;
        } else if (cifra(c) || ((c == '-' || c == '+') && i_ + 1 < t_.size() && cifra(t_[i_ + 1]))) {
            const bool negativo = c == '-';
            if (!cifra(c)) avanza();
            const bool cero_delante = t_[i_] == '0' && i_ + 1 < t_.size() && cifra(t_[i_ + 1]);
            long v = 0;
            while (i_ < t_.size() && cifra(t_[i_])) {
                if (v < 70000) v = v * 10 + (t_[i_] - '0');
                avanza();
            }
            if (i_ < t_.size() && (letra(t_[i_]) || t_[i_] == '.'))
                return mala("número mal formado", p);
            // En C un 0 delante es octal: mejor no admitirlo que leerlo distinto.
            if (cero_delante) return mala("un número no puede empezar por 0", p);
            p.tipo = Tipo::Numero;
            p.valor = negativo ? -v : v;
        } else {
            avanza();
            switch (c) {
            case '(': p.tipo = Tipo::Abre; break;
            case ')': p.tipo = Tipo::Cierra; break;
            case ',': p.tipo = Tipo::Coma; break;
            case ';': p.tipo = Tipo::PuntoYComa; break;
            default: return mala("carácter inesperado: " + cita(c), p);
            }
        }
        p.texto = t_.substr(desde, i_ - desde);
        return p;
    }

private:
    void avanza() {
        if (t_[i_] == '\n') {
            ++linea_;
            columna_ = 1;
        } else {
            ++columna_;
        }
        ++i_;
    }

    // Salta blancos y comentarios; un comentario sin cerrar es un error en su
    // principio.
    std::string salta_blancos() {
        while (i_ < t_.size()) {
            if (blanco(t_[i_])) {
                avanza();
            } else if (t_.substr(i_, 2) == "//") {
                while (i_ < t_.size() && t_[i_] != '\n') avanza();
            } else if (t_.substr(i_, 2) == "/*") {
                const int l = linea_, c = columna_;
                avanza();
                avanza();
                while (i_ < t_.size() && t_.substr(i_, 2) != "*/") avanza();
                if (i_ >= t_.size()) {
                    linea_ = l;
                    columna_ = c;
                    return "comentario sin cerrar";
                }
                avanza();
                avanza();
            } else {
                break;
            }
        }
        return {};
    }

    Pieza mala(std::string motivo) {
        Pieza p;
        p.linea = linea_;
        p.columna = columna_;
        return mala(std::move(motivo), p);
    }
    static Pieza mala(std::string motivo, Pieza p) {
        p.tipo = Tipo::Mala;
        p.motivo = std::move(motivo);
        return p;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    int linea_ = 1, columna_ = 1;
};

Error error_en(const Pieza& p, std::string motivo) { return {p.linea, p.columna, std::move(motivo)}; }

// Lo que se esperaba y no llegó: una pieza mala cuenta su propio motivo.
Error esperaba(const Pieza& p, const std::string& que) {
    if (p.tipo == Tipo::Mala) return error_en(p, p.motivo);
    if (p.tipo == Tipo::Fin) return error_en(p, "el texto acaba y se esperaba " + que);
    return error_en(p, "se esperaba " + que + " y hay " + cita(p.texto));
}

std::string cuantos(const Forma& f) {
    return cita(f.nombre) + " lleva " + std::to_string(f.argumentos) +
           (f.argumentos == 1 ? " argumento" : " argumentos");
}

// Una sentencia a partir de su nombre; el error si no está bien formada.
std::optional<Error> sentencia(Lector& l, const Pieza& nombre, Sentencia& s) {
    const Forma* f = nullptr;
    for (const Forma& candidata : FORMAS)
        if (candidata.nombre == nombre.texto) f = &candidata;
    if (!f) return error_en(nombre, "orden desconocida " + cita(nombre.texto));
    s.orden = f->orden;
    s.linea = nombre.linea;
    s.columna = nombre.columna;
    Pieza p = l.siguiente();
    if (p.tipo != Tipo::Abre) return esperaba(p, "«(» tras " + cita(f->nombre));
    for (std::size_t k = 0; k < f->argumentos; ++k) {
        p = l.siguiente();
        if (k > 0) {
            if (p.tipo == Tipo::Cierra) return error_en(p, "faltan argumentos: " + cuantos(*f));
            if (p.tipo != Tipo::Coma) return esperaba(p, "«,»");
            p = l.siguiente();
        }
        if (p.tipo == Tipo::Cierra) return error_en(p, "faltan argumentos: " + cuantos(*f));
        if (p.tipo != Tipo::Numero) return esperaba(p, "un número");
        // El patrón de setlinestyle es un unsigned de 16 bits; el resto, int de 16 bits.
        const bool patron = f->orden == Orden::SetLineStyle && k == 1;
        const long menor = patron ? 0 : -32768, mayor = patron ? 65535 : 32767;
        if (p.valor < menor || p.valor > mayor)
            return error_en(p, "número fuera del rango de 16 bits (" + std::to_string(menor) + " a " +
                                   std::to_string(mayor) + "): " + cita(p.texto));
        s.a[k] = static_cast<int>(p.valor);
    }
    p = l.siguiente();
    if (p.tipo == Tipo::Coma) return error_en(p, "sobran argumentos: " + cuantos(*f));
    if (p.tipo != Tipo::Cierra) return esperaba(p, "«)»");
    p = l.siguiente();
    if (p.tipo != Tipo::PuntoYComa) return esperaba(p, "«;» al final de la sentencia");
    return std::nullopt;
}

}  // namespace

const Forma& forma(Orden o) {
    for (const Forma& f : FORMAS)
        if (f.orden == o) return f;
    return FORMAS[0];
}

Lectura lee_registro(std::string_view texto) {
    Lectura r;
    Lector l(texto);
    for (;;) {
        const Pieza p = l.siguiente();
        if (p.tipo == Tipo::Fin) break;
        if (p.tipo != Tipo::Nombre) {
            r.error = esperaba(p, "una sentencia");
            break;
        }
        Sentencia s;
        if (auto e = sentencia(l, p, s)) {
            r.error = std::move(e);
            break;
        }
        r.sentencias.push_back(s);
    }
    if (r.error) r.sentencias.clear();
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
