/*
 * Streams a log of drawing sentences from disk to a callback, and redraws sentences through the
 * calls of graficos.h. RecorreRegistro owns the open file, feeds its bytes to a Lector and turns a
 * failure into a Recorrido and one line of text. Drawing is separate: EmpiezaReproduccion, then
 * ReproduceSentencia for each sentence, then TerminaReproduccion, all acting on the graphics
 * library's shared state.
 */
#include "comun/registro.h"

#include <cerrno>
#include <cstdio>

#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/graficos/png.h"
#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/senales.h"
#include "plataforma/pantalla.h"

Recorrido RecorreRegistro(const char* fichero, bool falta_es_vacio, const CadaSentencia& cada, std::string& error,
                          Marca desde) {
    std::FILE* f = dosfopen(fichero, "rb");
    if (f == nullptr) {
        const int e = errno;
        if (e == ENOENT && falta_es_vacio) return Recorrido::Bien;
        error = "no se puede leer el registro " + plataforma::cita(fichero) + ": " +
                plataforma::sistema::motivo_lectura(e);
        return Recorrido::Ilegible;
    }
    int fallo = 0;
    // Only bytes are skipped here; the Lector takes line and column from the same mark, so error
    // positions still count from the top of the file. After a failed seek the source returns 0
    // without reading.
    if (desde.byte > 0 && ::fseeko(f, static_cast<off_t>(desde.byte), SEEK_SET) != 0) fallo = errno;
    sentencias::Lector l(
        [f, &fallo](char* destino, std::size_t n) -> std::size_t {
            if (fallo != 0) return 0;
            plataforma::senales::atiende();
            const std::size_t leidos = std::fread(destino, 1, n, f);
            if (leidos == 0 && std::ferror(f)) fallo = errno != 0 ? errno : EIO;
            return leidos;
        },
        desde);
    Sentencia s;
    bool sigue = true;
    while (sigue && l.siguiente(s)) sigue = cada(s, l.marca());
    std::fclose(f);
    // Comes before the parse error because a failed read looks to the Lector like the end of the
    // text: a log cut at bar(1,2 would otherwise be reported as badly written.
    if (fallo != 0) {
        error = "no se puede leer el registro " + plataforma::cita(fichero) + ": " + motivo_error(fallo);
        return Recorrido::Ilegible;
    }
    if (const auto& e = l.error()) {
        error = std::string(fichero) + ":" + std::to_string(e->linea) + ":" + std::to_string(e->columna) + ": " +
                e->motivo;
        return Recorrido::MalEscrito;
    }
    return Recorrido::Bien;
}

// Without this, a log that sets no colour would be drawn with whatever earlier drawing left. The
// screen is not cleared; that takes a cleardevice in the log.
void EmpiezaReproduccion() {
    constexpr const auto& e = plataforma::graficos::TRAS_INITGRAPH;
    setcolor(e.color);
    setfillstyle(e.patron, e.colorrelleno);
    setlinestyle(e.estilolinea, e.patronusuario, e.grosor);
    setwritemode(e.modo);
}

void ReproduceSentencia(const Sentencia& s) {
    using sentencias::Orden;
    // Un registro grande tarda: SIGINT y SIGTERM no esperan a que acabe.
    plataforma::senales::atiende();
    const auto& a = s.a;
    switch (s.orden) {
    case Orden::SetColor: setcolor(a[0]); break;
    case Orden::SetFillStyle: setfillstyle(a[0], a[1]); break;
    // The Lector admits 0 to 65535 for this argument, so the cast keeps its value.
    case Orden::SetLineStyle: setlinestyle(a[0], static_cast<unsigned>(a[1]), a[2]); break;
    case Orden::SetWriteMode: setwritemode(a[0]); break;
    case Orden::Bar: bar(a[0], a[1], a[2], a[3]); break;
    case Orden::Bar3d: bar3d(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Orden::Rectangle: rectangle(a[0], a[1], a[2], a[3]); break;
    case Orden::Circle: circle(a[0], a[1], a[2]); break;
    case Orden::Ellipse: ellipse(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Orden::PutPixel: putpixel(a[0], a[1], a[2]); break;
    case Orden::ClearDevice: cleardevice(); break;
    case Orden::Line: line(a[0], a[1], a[2], a[3]); break;
    case Orden::FloodFill: floodfill(a[0], a[1], a[2]); break;
    }
}

// A log may end in XOR mode, which would carry over to later drawing. Colour, fill and line style
// stay as the last sentence left them.
void TerminaReproduccion() { setwritemode(0); }

void ReproduceSentencias(std::span<const Sentencia> sentencias) {
    EmpiezaReproduccion();
    for (const Sentencia& s : sentencias) ReproduceSentencia(s);
    TerminaReproduccion();
}

bool EscribePantallaPNG(const char* fichero, std::string& error) {
    return plataforma::graficos::escribe_png(plataforma::pantalla(), fichero, &error);
}
