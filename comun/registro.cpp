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

namespace {

// Un registro es texto de personas o de dibujo: uno mayor es un error (o /dev/zero).
constexpr std::size_t REGISTRO_MAXIMO = std::size_t{16} << 20;

}  // namespace

bool LeeRegistro(const char* fichero, bool falta_es_vacio, std::vector<Sentencia>& sentencias,
                 std::string& error) {
    sentencias.clear();
    std::FILE* f = dosfopen(fichero, "rb");
    if (f == nullptr) {
        const int e = errno;
        if (e == ENOENT && falta_es_vacio) return true;
        error = "no se puede leer el registro " + plataforma::cita(fichero) + ": " + motivo_error(e);
        return false;
    }
    std::string texto;
    const std::string fallo = plataforma::sistema::lee_entero(f, REGISTRO_MAXIMO, texto);
    std::fclose(f);
    if (!fallo.empty()) {
        error = "no se puede leer el registro " + plataforma::cita(fichero) + ": " + fallo;
        return false;
    }
    sentencias::Lectura l = sentencias::lee_registro(texto);
    if (l.error) {
        error = std::string(fichero) + ":" + std::to_string(l.error->linea) + ":" + std::to_string(l.error->columna) +
                ": " + l.error->motivo;
        return false;
    }
    sentencias = std::move(l.sentencias);
    return true;
}

void ReproduceSentencias(std::span<const Sentencia> sentencias) {
    using sentencias::Orden;
    constexpr const auto& e = plataforma::graficos::TRAS_INITGRAPH;
    setcolor(e.color);
    setfillstyle(e.patron, e.colorrelleno);
    setlinestyle(e.estilolinea, e.patronusuario, e.grosor);
    setwritemode(e.modo);
    for (const Sentencia& s : sentencias) {
        // Un registro grande tarda: SIGINT y SIGTERM no esperan a que acabe.
        plataforma::senales::atiende();
        const auto& a = s.a;
        switch (s.orden) {
        case Orden::SetColor: setcolor(a[0]); break;
        case Orden::SetFillStyle: setfillstyle(a[0], a[1]); break;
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
    setwritemode(0);
}

bool EscribePantallaPNG(const char* fichero, std::string& error) {
    return plataforma::graficos::escribe_png(plataforma::pantalla(), fichero, &error);
}
