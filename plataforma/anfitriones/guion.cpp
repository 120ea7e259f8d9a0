/*
 * Turns the text of a script into compact actions, and those actions into steps. lee_guion cuts
 * the text into lines, parte splits a line into words and orden checks them and appends to a
 * Lectura; the first error ends the reading. Keys and characters go into shared heaps, and an
 * action keeps just how many are its own. Recorrido later walks actions and heaps side by side, so
 * both must be filled in the same order.
 */
#include "plataforma/anfitriones/guion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "plataforma/sistema/cita.h"
#include "plataforma/cp437.h"

namespace plataforma::guion {

namespace {

using Tipo = Accion::Tipo;

struct Boton {
    std::string_view nombre;
    int numero;
};
inline constexpr std::array<Boton, 3> BOTONES{{{"izquierdo", 0}, {"derecho", 1}, {"central", 2}}};

// Palabras de una línea, una tras otra; un '#' que abre palabra corta el
// resto. Entre comillas (para texto y captura) no hay comentario ni separación.
struct Palabra {
    std::string texto;
    bool entre_comillas = false;
};

// '\r' counts as blank because lee_guion cuts at '\n' alone: a line ending in CRLF leaves no stray
// character in its last word.
bool blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

class Palabras {
public:
    explicit Palabras(std::string_view s) : s_(s) {}
    // La palabra siguiente en p; false al acabar la línea o ante un error.
    bool siguiente(Palabra& p);
    const std::string& error() const { return error_; }

private:
    std::string_view s_;
    std::size_t i_ = 0;
    std::string error_;
};

bool Palabras::siguiente(Palabra& p) {
    while (i_ < s_.size() && blanco(s_[i_])) ++i_;
    // '#' is looked at just where a word begins, so a#b is one word. Once there is an error no
    // more words come out; the caller tells it from the end of the line through error().
    if (i_ == s_.size() || s_[i_] == '#' || !error_.empty()) return false;
    // parte moves the text out of this same Palabra and passes it in again, so it has to start
    // empty.
    p.texto.clear();
    p.entre_comillas = s_[i_] == '"';
    if (!p.entre_comillas) {
        const std::size_t ini = i_;
        while (i_ < s_.size() && !blanco(s_[i_])) ++i_;
        p.texto.assign(s_.substr(ini, i_ - ini));
        return true;
    }
    ++i_;
    // Un texto puede llenar el guion: su sitio se pide una vez, no a saltos.
    std::size_t cierre = i_;
    while (cierre < s_.size() && s_[cierre] != '"') cierre += s_[cierre] == '\\' ? 2 : 1;
    // A backslash at the very end makes cierre jump one past the line, hence the min.
    p.texto.reserve(std::min(cierre, s_.size()) - i_);
    bool cerrada = false;
    while (i_ < s_.size()) {
        const char c = s_[i_++];
        if (c == '"') {
            cerrada = true;
            break;
        }
        if (c == '\\' && i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\\')) {
            p.texto += s_[i_++];
            continue;
        }
        p.texto += c;
    }
    if (!cerrada) error_ = "faltan las comillas de cierre";
    else if (i_ < s_.size() && !blanco(s_[i_]) && s_[i_] != '#') error_ = "falta un espacio tras las comillas";
    return error_.empty();
}

// Ninguna orden lleva más de cuatro palabras: de las demás basta saber que
// sobran. La línea se recorre entera para dar antes sus errores de forma.
constexpr std::size_t PALABRAS_GUARDADAS = 5;

struct Linea {
    std::vector<Palabra> palabras;  // las primeras PALABRAS_GUARDADAS
    std::string error;
};

Linea parte(std::string_view s) {
    Linea l;
    Palabras ps(s);
    Palabra p;
    while (ps.siguiente(p))
        if (l.palabras.size() < PALABRAS_GUARDADAS) l.palabras.push_back(std::move(p));
    // An error of form anywhere in the line ends up here, even behind the words that were not
    // kept.
    l.error = ps.error();
    return l;
}

// x e y (de -32768 a 32767) en el dato de una acción.
std::uint32_t punto(int x, int y) {
    // Going through uint16_t keeps the sign of y from spilling into the half of x: punto(5, -1) is
    // 0x0005FFFF, and Accion::y() gets -1 back through int16_t.
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16 | static_cast<std::uint16_t>(y);
}

std::optional<int> numero(const Palabra& p) {
    int v = 0;
    const char* ini = p.texto.data();
    const char* fin = ini + p.texto.size();
    const auto r = std::from_chars(ini, fin, v);
    // The whole word must be the number: 12a stops before fin, and from_chars takes no leading
    // plus sign. The range is what fits in the 16 bits punto gives each coordinate.
    if (p.entre_comillas || r.ec != std::errc{} || r.ptr != fin || v < -32768 || v > 32767) return std::nullopt;
    return v;
}

std::optional<int> boton(std::string_view s) {
    for (const Boton& b : BOTONES)
        if (b.nombre == s) return b.numero;
    return std::nullopt;
}

// Una tecla de la orden tecla: nombre, o un solo carácter. Un carácter que la
// página 437 no tiene no da tecla, como al escribirlo en la ventana.
struct TeclaLeida {
    bool valida = false;
    bool da_tecla = false;
    dispositivos::Tecla tecla{};
    std::optional<dispositivos::TeclaAnfitrion> anfitrion{};
};

TeclaLeida tecla(std::string_view s) {
    std::string minus(s);
    for (char& c : minus)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Host keys are looked up first and in lower case, so Ctrl+Z and ctrl+z are the same. They
    // leave da_tecla false and never enter the key heap.
    if (auto h = dispositivos::tecla_anfitrion_por_nombre(minus)) return {true, false, {}, h};
    // A single byte skips the names and is decoded below from s, not from minus, so A stays a
    // capital.
    if (s.size() > 1)
        if (auto t = dispositivos::tecla_por_nombre(minus)) return {true, true, *t};
    std::size_t i = 0;
    const char32_t c = lee_utf8(s, i);
    // The word must be exactly one character: with an unknown name such as abc, i stops short of
    // the end and the key is invalid.
    if (i != s.size() || c == U'\xFFFD') return {};
    const int b = unicode_a_cp437(c);
    // Valid but without a key: orden accepts the word and adds nothing for it.
    if (b < 0x20 || b == 0x7F) return {true, false, {}};
    return {true, true, dispositivos::caracter(static_cast<std::uint8_t>(b))};
}

// Lee la orden de la línea s, partida en w; añade sus acciones o devuelve el
// motivo del error.
std::string orden(std::string_view s, const std::vector<Palabra>& w, int n, Lectura& l) {
    const std::string& o = w[0].texto;
    // The reference points into l.acciones and lasts until the next push_back, so the caller fills
    // in the action before asking for another.
    auto nueva = [&](Tipo t) -> Accion& {
        l.acciones.push_back(Accion{});
        l.acciones.back().tipo = t;
        l.acciones.back().linea = n;
        return l.acciones.back();
    };
    auto sobra = [&](std::size_t desde) { return "sobra " + cita(w[desde].texto); };
    auto lee_boton = [&](std::size_t k, int& b) -> std::string {
        // Without a word for the button, b keeps the 0 its caller gave it, which is izquierdo. If
        // there is one, it must be the last word.
        if (w.size() <= k) return {};
        if (w.size() > k + 1) return sobra(k + 1);
        const auto v = boton(w[k].texto);
        if (!v) return "botón desconocido " + cita(w[k].texto) + " (izquierdo, derecho o central)";
        b = *v;
        return {};
    };
    auto lee_punto = [&](int& x, int& y) -> std::string {
        if (w.size() < 3) return "faltan las coordenadas X Y";
        const auto vx = numero(w[1]);
        if (!vx) return cita(w[1].texto) + " no es una coordenada (un entero de -32768 a 32767)";
        const auto vy = numero(w[2]);
        if (!vy) return cita(w[2].texto) + " no es una coordenada (un entero de -32768 a 32767)";
        x = *vx, y = *vy;
        return {};
    };

    if (o == "raton") {
        int x = 0, y = 0;
        if (auto e = lee_punto(x, y); !e.empty()) return e;
        if (w.size() > 3) return sobra(3);
        nueva(Tipo::Mueve).dato = punto(x, y);
        return {};
    }
    if (o == "clic") {
        int x = 0, y = 0, b = 0;
        if (auto e = lee_punto(x, y); !e.empty()) return e;
        if (auto e = lee_boton(3, b); !e.empty()) return e;
        Accion& c = nueva(Tipo::Clic);
        c.dato = punto(x, y);
        c.boton = static_cast<std::uint8_t>(b);
        return {};
    }
    if (o == "pulsa" || o == "baja" || o == "sube") {
        int b = 0;
        if (auto e = lee_boton(1, b); !e.empty()) return e;
        nueva(o == "pulsa" ? Tipo::Pulsa : o == "baja" ? Tipo::Baja : Tipo::Sube).boton = static_cast<std::uint8_t>(b);
        return {};
    }
    if (o == "tecla") {
        if (w.size() < 2) return "falta la tecla";
        // Puede haber millones: se leen una a una, sin guardar las palabras.
        std::size_t antes = l.teclas.size();
        // Closes the run of keys gathered since the last host key, if there are any. For tecla a b
        // ctrl+z c the actions are Teclas with 2, TeclaAnfitrion, and Teclas with 1.
        auto cierra_teclas = [&] {
            if (l.teclas.size() > antes) nueva(Tipo::Teclas).dato = static_cast<std::uint32_t>(l.teclas.size() - antes);
            antes = l.teclas.size();
        };
        Palabras ps(s);
        Palabra p;
        // Skips the order's own name. parte has already walked this line without error, so false
        // in the loop below means just the end of the line.
        ps.siguiente(p);
        while (ps.siguiente(p)) {
            const TeclaLeida t = p.entre_comillas ? TeclaLeida{} : tecla(p.texto);
            if (!t.valida) return "tecla desconocida " + cita(p.texto);
            if (t.da_tecla) l.teclas.push_back(t.tecla);
            if (t.anfitrion) {
                cierra_teclas();
                // The host key travels in boton; Recorrido converts it back.
                nueva(Tipo::TeclaAnfitrion).boton = static_cast<std::uint8_t>(*t.anfitrion);
            }
        }
        cierra_teclas();
        return {};
    }
    if (o == "texto") {
        if (w.size() < 2 || !w[1].entre_comillas) return "falta el texto entre comillas";
        if (w.size() > 2) return sobra(2);
        const std::size_t antes = l.textos.size();
        // reserve may grant just what is asked, so at least double is requested: a script with
        // many short texts doesn't copy the heap for each one.
        if (antes + w[1].texto.size() > l.textos.capacity())
            l.textos.reserve(std::max(antes + w[1].texto.size(), 2 * l.textos.capacity()));
        dispositivos::teclas_de_texto(w[1].texto, [&](dispositivos::Tecla t) { l.textos += static_cast<char>(t.caracter); });
        // Counts the characters that came out, not the bytes read, since the two can differ. A
        // text that gives none leaves no action.
        if (l.textos.size() > antes) nueva(Tipo::Texto).dato = static_cast<std::uint32_t>(l.textos.size() - antes);
        return {};
    }
    if (o == "captura") {
        if (w.size() < 2 || w[1].texto.empty()) return "falta el nombre del fichero";
        if (w.size() > 2) return sobra(2);
        // The name shares the heap with the texts, as it was written and with no separator; its
        // length in dato is what marks its end.
        l.textos += w[1].texto;
        nueva(Tipo::Captura).dato = static_cast<std::uint32_t>(w[1].texto.size());
        return {};
    }
    if (o == "espera" || o == "fin") {
        if (w.size() > 1) return sobra(1);
        nueva(o == "espera" ? Tipo::Espera : Tipo::Fin);
        return {};
    }
    return "orden desconocida " + cita(o);
}

}  // namespace

Lectura lee_guion(std::string_view texto) {
    Lectura r;
    // A UTF-8 byte order mark would otherwise become part of the first order's name.
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    // Como mucho una acción por línea: reservar no ocupa memoria hasta que se
    // usa, y así el vector no se copia al crecer.
    r.acciones.reserve(static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')) + 1);
    int n = 0;
    while (!texto.empty() || n == 0) {
        ++n;
        const std::size_t fin = texto.find('\n');
        const std::string_view s = texto.substr(0, fin);
        texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
        Linea l = parte(s);
        std::string motivo = l.error;
        if (motivo.empty() && !l.palabras.empty()) {
            if (l.palabras[0].entre_comillas)
                motivo = "una orden no va entre comillas";
            else
                motivo = orden(s, l.palabras, n, r);
        }
        if (!motivo.empty()) {
            // A fresh Lectura carries the error alone, so the actions read from earlier lines are
            // not returned with it.
            Lectura e;
            e.error = Error{n, std::move(motivo)};
            return e;
        }
        if (texto.empty()) break;
    }
    return r;
}

// Gives one step per call. accion_ and dentro_ say where it is within the actions, while tecla_
// and texto_ run through the heaps without going back; nullopt means there are no steps left.
std::optional<Paso> Recorrido::siguiente() {
    using T = Paso::Tipo;
    while (accion_ < l_->acciones.size()) {
        const Accion& a = l_->acciones[accion_];
        Paso p;
        p.linea = a.linea;
        // Las de varios pasos siguen en la misma acción hasta dar el último.
        if (a.tipo == Tipo::Clic) {
            // clic 10 20 gives Mueve to (10, 20) on the first call and Pulsa on the second, which
            // then moves on to the next action.
            p.tipo = dentro_ == 0 ? T::Mueve : T::Pulsa;
            p.x = a.x(), p.y = a.y(), p.boton = a.boton;
            if (++dentro_ == 2) {
                ++accion_;
                dentro_ = 0;
            }
            return p;
        }
        if (a.tipo == Tipo::Teclas || a.tipo == Tipo::Texto) {
            // The end is noticed on the call after the last key, so the loop goes on to the next
            // action instead of returning an empty step.
            if (dentro_ == a.cuantos()) {
                ++accion_;
                dentro_ = 0;
                continue;
            }
            p.tipo = T::Tecla;
            p.tecla = a.tipo == Tipo::Teclas
                          ? l_->teclas.at(tecla_++)
                          : dispositivos::caracter(static_cast<std::uint8_t>(l_->textos.at(texto_++)));
            ++dentro_;
            return p;
        }
        ++accion_;
        switch (a.tipo) {
        case Tipo::Mueve:
            p.tipo = T::Mueve;
            p.x = a.x(), p.y = a.y();
            break;
        case Tipo::Pulsa: p.tipo = T::Pulsa, p.boton = a.boton; break;
        case Tipo::Baja: p.tipo = T::Baja, p.boton = a.boton; break;
        case Tipo::Sube: p.tipo = T::Sube, p.boton = a.boton; break;
        case Tipo::TeclaAnfitrion:
            p.tipo = T::TeclaAnfitrion;
            p.anfitrion = static_cast<dispositivos::TeclaAnfitrion>(a.boton);
            break;
        case Tipo::Captura:
            p.tipo = T::Captura;
            p.fichero = std::string_view(l_->textos).substr(texto_, a.cuantos());
            // Texts read from the same heap, so without this advance a later texto would type the
            // file name.
            texto_ += a.cuantos();
            break;
        case Tipo::Espera: p.tipo = T::Espera; break;
        case Tipo::Fin: p.tipo = T::Fin; break;
        // Dealt with above; they are here so that the switch names every Tipo.
        case Tipo::Clic:
        case Tipo::Teclas:
        case Tipo::Texto: break;
        }
        return p;
    }
    return std::nullopt;
}

}  // namespace plataforma::guion
