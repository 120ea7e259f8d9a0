// Secuencias de operaciones gráficas con enteros cualesquiera, con sus
// invariantes: el o exclusivo dos veces deja la pantalla como estaba, una barra
// maciza pinta sus esquinas visibles, getpixel da lo que puso putpixel y el
// puntero del ratón no sale de su rango.
#include <algorithm>
#include <array>

#include "apoyo.h"
#include "comun/graficos.h"
#include "comun/mouse.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace {

constexpr int ANCHO = 640, ALTO = 480;

// Guards the getpixel checks below: off the screen getpixel must give 0, so a painted colour can
// only be compared for points inside.
bool dentro(int x, int y) { return x >= 0 && x < ANCHO && y >= 0 && y < ALTO; }

// Rango del ratón tal como lo guarda el controlador: 16 bits con signo, el menor primero.
struct Rango {
    int menor = 0, mayor = 0;
};
// Both limits are cut to 16 bits before being ordered, because the cut can change which is
// smaller: rango(40000, 10) gives {-25536, 10}, not {10, 40000}.
Rango rango(int a, int b) {
    const int x = static_cast<std::int16_t>(a), y = static_cast<std::int16_t>(b);
    return {std::min(x, y), std::max(x, y)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static bool iniciado = false;
    if (!iniciado) {
        int d = DETECT, m = 0;
        initgraph(&d, &m, "");
        iniciado = true;
    }
    // Cada entrada parte de la pantalla y el estado de initgraph.
    plataforma::graficos::reinicia();
    IniciaRaton();
    Rango rx{0, 639}, ry{0, 479};
    fuzz::Entrada e(datos, n);
    for (int paso = 0; paso < 64 && !e.vacia(); ++paso) {
        const int a = e.coordenada(), b = e.coordenada(), c = e.coordenada(), d = e.coordenada();
        switch (e.byte() % 14) {
        case 0: setcolor(a); break;
        case 1: setfillstyle(a, b); break;
        case 2: setlinestyle(a, static_cast<unsigned>(b), c); break;
        case 3: setwritemode(a); break;
        case 4: line(a, b, c, d); break;
        case 5: rectangle(a, b, c, d); break;
        case 6: {
            const int color = e.byte() % 16;
            setfillstyle(1, color);
            bar(a, b, c, d);
            for (const int x : {a, c})
                for (const int y : {b, d})
                    if (dentro(x, y)) fuzz::exige(getpixel(x, y) == color, "esquina de la barra sin su color");
            break;
        }
        case 7: bar3d(a, b, c, d, e.coordenada(), e.byte() % 2); break;
        case 8: circle(a, b, c % 2000); break;
        case 9: ellipse(a, b, c, d, e.coordenada() % 2000, e.coordenada() % 2000); break;
        case 10: {
            const int color = e.entero();
            putpixel(a, b, color);
            if (dentro(a, b)) fuzz::exige(getpixel(a, b) == std::clamp(color, 0, 15), "getpixel tras putpixel");
            else fuzz::exige(getpixel(a, b) == 0, "getpixel fuera de la pantalla");
            break;
        }
        case 11: floodfill(a, b, c); break;
        case 12: {
            const auto antes = plataforma::pantalla().pixeles;
            setwritemode(1);
            const bool es_linea = e.byte() % 2;
            for (int vez = 0; vez < 2; ++vez) {
                if (es_linea) line(a, b, c, d);
                else rectangle(a, b, c, d);
            }
            setwritemode(0);
            fuzz::exige(plataforma::pantalla().pixeles == antes, "el o exclusivo dos veces no deja la pantalla igual");
            break;
        }
        case 13: {
            if (e.byte() % 2) {
                RatonLimHor(a, b);
                rx = rango(a, b);
            } else {
                RatonLimVer(a, b);
                ry = rango(a, b);
            }
            MueveRaton(c, d);
            int x = 0, y = 0;
            RatonPos(&x, &y);
            fuzz::exige(x >= rx.menor && x <= rx.mayor && y >= ry.menor && y <= ry.mayor,
                        "el puntero fuera de su rango");
            break;
        }
        }
    }
    return 0;
}
