// Interfaz con el controlador del ratón: cada procedimiento es un servicio de
// la interrupción 0x33.
#include "comun/mouse.h"

#include <cstdint>

#include "comun/dos.h"

namespace {

// Llama al servicio `ax` de la interrupción 0x33 con BX, CX y DX; los
// registros de vuelta traen la respuesta.
REGS Int33(int ax, int bx = 0, int cx = 0, int dx = 0) {
    REGS inregs{}, outregs{};
    inregs.x.ax = static_cast<std::uint16_t>(ax);
    inregs.x.bx = static_cast<std::uint16_t>(bx);
    inregs.x.cx = static_cast<std::uint16_t>(cx);
    inregs.x.dx = static_cast<std::uint16_t>(dx);
    int86(0x33, &inregs, &outregs);
    return outregs;
}

}  // namespace

int IniciaRaton() { return static_cast<std::int16_t>(Int33(0).x.ax); }

void SiRaton() { Int33(1); }

void NoRaton() { Int33(2); }

void RatonPos(int* x, int* y) {
    const REGS r = Int33(3);
    *x = static_cast<std::int16_t>(r.x.cx);
    *y = static_cast<std::int16_t>(r.x.dx);
}

void MueveRaton(int x, int y) { Int33(4, 0, x, y); }

// BX vuelve con las pulsaciones (o sueltas) desde la última pregunta.
int BotonPulsado(int numboton) { return Int33(5, numboton).x.bx > 0 ? 1 : 0; }

int BotonSoltado(int numboton) { return Int33(6, numboton).x.bx > 0 ? 1 : 0; }

void RatonLimHor(int x, int y) { Int33(7, 0, x, y); }

void RatonLimVer(int x, int y) { Int33(8, 0, x, y); }
