/*
 * Keeps the state of the emulated mouse and answers the program's register calls from it. The host
 * feeds in movements and buttons through mueve, baja and sube, and servicio later reports what
 * they stored. Positions go through situa, so they stay inside the current range, and version_
 * grows when the visible result may have changed.
 */
#include "plataforma/dispositivos/raton.h"

#include <algorithm>

#include "plataforma/anfitrion.h"

namespace plataforma::dispositivos {

namespace {
// Los registros llevan enteros de 16 bits con signo.
int con_signo(std::uint16_t v) { return static_cast<std::int16_t>(v); }
std::uint16_t palabra(int v) { return static_cast<std::uint16_t>(v); }
}  // namespace

Raton& raton() {
    static Raton unico;
    return unico;
}

// The limits are restored before situa, which clamps against them. The last reported position
// becomes (-1, -1), which the fresh range cannot contain, so the next service 3 counts as new.
void Raton::reinicia() {
    xmin_ = 0, xmax_ = 639, ymin_ = 0, ymax_ = 479;
    nivel_ = -1;
    botones_ = {};
    int x = 320, y = 240;
    anfitrion().puntero_anfitrion(x, y);
    situa(x, y);
    xvisto_ = yvisto_ = -1;
    ++version_;
}

void Raton::situa(int x, int y) {
    x_ = std::clamp(x, xmin_, xmax_);
    y_ = std::clamp(y, ymin_, ymax_);
}

// A new range can leave the pointer outside: at x 500, a maximum of 300 pulls it to 300 and raises
// version_. A pointer already inside changes nothing.
void Raton::recorta() {
    const int x = x_, y = y_;
    situa(x, y);
    if (x != x_ || y != y_) ++version_;
}

void Raton::mueve(int x, int y) {
    const int ax = x_, ay = y_;
    situa(x, y);
    if (ax != x_ || ay != y_) ++version_;
}

void Raton::baja(int boton) {
    if (boton < 0 || boton >= BOTONES) return;
    Boton& b = botones_[static_cast<std::size_t>(boton)];
    // A repeated press without a release in between is counted once.
    if (b.abajo) return;
    b.abajo = true;
    // The counter stops at 65535 instead of wrapping to 0, which would read as no presses.
    if (b.pulsaciones < 0xFFFF) ++b.pulsaciones;
    b.xp = x_, b.yp = y_;
}

void Raton::sube(int boton) {
    if (boton < 0 || boton >= BOTONES) return;
    Boton& b = botones_[static_cast<std::size_t>(boton)];
    if (!b.abajo) return;
    b.abajo = false;
    if (b.sueltas < 0xFFFF) ++b.sueltas;
    b.xs = x_, b.ys = y_;
}

Registros Raton::servicio(Registros r) {
    if (!instalado_) return r;
    Registros s = r;
    auto estado_botones = [this] {
        std::uint16_t bits = 0;
        for (std::size_t i = 0; i < botones_.size(); ++i)
            if (botones_[i].abajo) bits |= static_cast<std::uint16_t>(1u << i);
        return bits;
    };
    switch (r.ax) {
    case 0:  // reset: hay ratón, tres botones
        reinicia();
        s.ax = 0xFFFF;
        s.bx = 3;
        break;
    case 1:  // mostrar: el nivel nunca pasa de 0
        // Hides accumulate: two from level 0 give -2, and two shows are needed to return. Only
        // reaching or leaving 0 alters the picture.
        if (nivel_ < 0) {
            ++nivel_;
            if (nivel_ == 0) ++version_;
        }
        break;
    case 2:  // ocultar
        if (nivel_ == 0) ++version_;
        if (nivel_ > -32768) --nivel_;
        break;
    case 3: {  // posición y botones
        s.bx = estado_botones();
        s.cx = palabra(x_);
        s.dx = palabra(y_);
        // Compare before overwriting the remembered position, or the query would never look new.
        const bool nueva = x_ != xvisto_ || y_ != yvisto_;
        xvisto_ = x_, yvisto_ = y_;
        consulta_anfitrion(nueva);
        break;
    }
    case 4: {  // fijar posición: también mueve el puntero del anfitrión
        const int ax = x_, ay = y_;
        situa(con_signo(r.cx), con_signo(r.dx));
        if (ax != x_ || ay != y_) ++version_;
        anfitrion().salta_puntero(x_, y_);
        break;
    }
    case 5:    // pulsaciones de un botón desde la última pregunta
    case 6: {  // sueltas
        s.ax = estado_botones();
        if (r.bx >= BOTONES) {
            s.bx = s.cx = s.dx = 0;
            consulta_anfitrion(false);
            break;
        }
        Boton& b = botones_[r.bx];
        // A reference, so that clearing it below empties the stored counter once bx has its copy.
        std::uint16_t& veces = r.ax == 5 ? b.pulsaciones : b.sueltas;
        s.bx = veces;
        s.cx = palabra(r.ax == 5 ? b.xp : b.xs);
        s.dx = palabra(r.ax == 5 ? b.yp : b.ys);
        veces = 0;
        consulta_anfitrion(s.bx > 0);
        break;
    }
    case 7:  // rango horizontal; el menor primero aunque vengan al revés
    case 8: {
        // Signed reading makes 0xFFFF mean -1. The ordering also matters to std::clamp, which
        // requires the lower limit first.
        int a = con_signo(r.cx), b = con_signo(r.dx);
        if (a > b) std::swap(a, b);
        (r.ax == 7 ? xmin_ : ymin_) = a;
        (r.ax == 7 ? xmax_ : ymax_) = b;
        recorta();
        break;
    }
    default:
        break;
    }
    return s;
}

void Raton::al_cambiar_modo() {
    if (nivel_ == 0) ++version_;
    nivel_ = -1;
}

}  // namespace plataforma::dispositivos
