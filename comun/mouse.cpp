// Interfaz con el controlador del ratón: cada procedimiento es un servicio de
// la interrupción 0x33.
#include "comun/mouse.h"

#include <cstdint>

#include "comun/dos.h"

int IniciaRaton() {
    REGS inregs{}, outregs{};
    inregs.x.ax = 0;
    int86(0x33, &inregs, &outregs);
    return static_cast<std::int16_t>(outregs.x.ax);
}

void SiRaton() {
    REGS inregs{}, outregs{};
    inregs.x.ax = 1;
    int86(0x33, &inregs, &outregs);
}

void NoRaton() {
    REGS inregs{}, outregs{};
    inregs.x.ax = 2;
    int86(0x33, &inregs, &outregs);
}

void RatonPos(int* x, int* y) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 3;
    int86(0x33, &inregs, &outregs);
    *x = static_cast<std::int16_t>(outregs.x.cx);
    *y = static_cast<std::int16_t>(outregs.x.dx);
}

void MueveRaton(int x, int y) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 4;
    inregs.x.cx = static_cast<std::uint16_t>(x);
    inregs.x.dx = static_cast<std::uint16_t>(y);
    int86(0x33, &inregs, &outregs);
}

int BotonPulsado(int numboton) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 5;
    inregs.x.bx = static_cast<std::uint16_t>(numboton);
    int86(0x33, &inregs, &outregs);
    const int veces = outregs.x.bx;
    return veces > 0 ? 1 : 0;
}

int BotonSoltado(int numboton) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 6;
    inregs.x.bx = static_cast<std::uint16_t>(numboton);
    int86(0x33, &inregs, &outregs);
    const int veces = outregs.x.bx;
    return veces > 0 ? 1 : 0;
}

void RatonLimHor(int x, int y) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 7;
    inregs.x.cx = static_cast<std::uint16_t>(x);
    inregs.x.dx = static_cast<std::uint16_t>(y);
    int86(0x33, &inregs, &outregs);
}

void RatonLimVer(int x, int y) {
    REGS inregs{}, outregs{};
    inregs.x.ax = 8;
    inregs.x.cx = static_cast<std::uint16_t>(x);
    inregs.x.dx = static_cast<std::uint16_t>(y);
    int86(0x33, &inregs, &outregs);
}
