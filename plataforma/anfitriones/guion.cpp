#include "plataforma/anfitriones/guion.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "plataforma/cp437.h"

namespace plataforma::guion {

namespace {

using Tipo = Accion::Tipo;

struct Boton {
    std::string_view nombre;
    int numero;
};
inline constexpr std::array<Boton, 3> BOTONES{{{"izquierdo", 0}, {"derecho", 1}, {"central", 2}}};

// Palabras de una línea; un '#' que abre palabra corta el resto. Entre
// comillas (para texto y captura) no hay comentario ni separación.
struct Palabra {
    std::string texto;
    bool entre_comillas = false;
};

struct Linea {
    std::vector<Palabra> palabras;
    std::string error;
};

bool blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

Linea parte(std::string_view s) {
    Linea l;
    std::size_t i = 0;
    while (i < s.size()) {
        if (blanco(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == '#') break;
        Palabra p;
        if (s[i] == '"') {
            p.entre_comillas = true;
            ++i;
            bool cerrada = false;
            while (i < s.size()) {
                const char c = s[i++];
                if (c == '"') {
                    cerrada = true;
                    break;
                }
                if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
                    p.texto += s[i++];
                    continue;
                }
                p.texto += c;
            }
            if (!cerrada) {
                l.error = "faltan las comillas de cierre";
                return l;
            }
            if (i < s.size() && !blanco(s[i]) && s[i] != '#') {
                l.error = "falta un espacio tras las comillas";
                return l;
            }
        } else {
            while (i < s.size() && !blanco(s[i])) p.texto += s[i++];
        }
        l.palabras.push_back(std::move(p));
    }
    return l;
}

// Los bytes de control se citan en hexadecimal: un NUL cortaría el mensaje y
// un ESC llegaría al terminal como orden.
std::string cita(std::string_view s) {
    std::string r = "«";
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char h[8];
            std::snprintf(h, sizeof h, "\\x%02X", b);
            r += h;
        } else {
            r += c;
        }
    }
    return r + "»";
}

std::optional<int> numero(const Palabra& p) {
    int v = 0;
    const char* ini = p.texto.data();
    const char* fin = ini + p.texto.size();
    const auto r = std::from_chars(ini, fin, v);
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
};

TeclaLeida tecla(std::string_view s) {
    std::string minus(s);
    for (char& c : minus)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (s.size() > 1)
        if (auto t = dispositivos::tecla_por_nombre(minus)) return {true, true, *t};
    std::size_t i = 0;
    const char32_t c = lee_utf8(s, i);
    if (i != s.size() || c == U'\xFFFD') return {};
    const int b = unicode_a_cp437(c);
    if (b < 0x20 || b == 0x7F) return {true, false, {}};
    return {true, true, dispositivos::caracter(static_cast<std::uint8_t>(b))};
}

// Lee una orden; añade sus acciones o devuelve el motivo del error.
std::string orden(const std::vector<Palabra>& w, int n, std::vector<Accion>& acciones) {
    const std::string& o = w[0].texto;
    auto nueva = [&](Tipo t) -> Accion& {
        acciones.push_back(Accion{});
        acciones.back().tipo = t;
        acciones.back().linea = n;
        return acciones.back();
    };
    auto sobra = [&](std::size_t desde) { return "sobra " + cita(w[desde].texto); };
    auto lee_boton = [&](std::size_t k, int& b) -> std::string {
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
        Accion& a = nueva(Tipo::Mueve);
        a.x = x, a.y = y;
        return {};
    }
    if (o == "clic") {
        int x = 0, y = 0, b = 0;
        if (auto e = lee_punto(x, y); !e.empty()) return e;
        if (auto e = lee_boton(3, b); !e.empty()) return e;
        Accion& m = nueva(Tipo::Mueve);
        m.x = x, m.y = y;
        nueva(Tipo::Pulsa).boton = b;
        return {};
    }
    if (o == "pulsa" || o == "baja" || o == "sube") {
        int b = 0;
        if (auto e = lee_boton(1, b); !e.empty()) return e;
        nueva(o == "pulsa" ? Tipo::Pulsa : o == "baja" ? Tipo::Baja : Tipo::Sube).boton = b;
        return {};
    }
    if (o == "tecla") {
        if (w.size() < 2) return "falta la tecla";
        std::vector<dispositivos::Tecla> teclas;
        for (std::size_t k = 1; k < w.size(); ++k) {
            const TeclaLeida t = w[k].entre_comillas ? TeclaLeida{} : tecla(w[k].texto);
            if (!t.valida) return "tecla desconocida " + cita(w[k].texto);
            if (t.da_tecla) teclas.push_back(t.tecla);
        }
        for (const auto& t : teclas) nueva(Tipo::Tecla).tecla = t;
        return {};
    }
    if (o == "texto") {
        if (w.size() < 2 || !w[1].entre_comillas) return "falta el texto entre comillas";
        if (w.size() > 2) return sobra(2);
        std::vector<dispositivos::Tecla> teclas;
        dispositivos::teclas_de_texto(w[1].texto, [&](dispositivos::Tecla t) { teclas.push_back(t); });
        for (const auto& t : teclas) nueva(Tipo::Tecla).tecla = t;
        return {};
    }
    if (o == "captura") {
        if (w.size() < 2 || w[1].texto.empty()) return "falta el nombre del fichero";
        if (w.size() > 2) return sobra(2);
        nueva(Tipo::Captura).fichero = w[1].texto;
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
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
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
                motivo = orden(l.palabras, n, r.acciones);
        }
        if (!motivo.empty()) {
            r.acciones.clear();
            r.error = Error{n, std::move(motivo)};
            return r;
        }
        if (texto.empty()) break;
    }
    return r;
}

}  // namespace plataforma::guion
