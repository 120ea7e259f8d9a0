// Servicios del PC emulado que los programas piden como en DOS: interrupciones
// software con bloque de registros, altavoz y espera.
#pragma once

#include <cstdint>

struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    WORDREGS x;
    BYTEREGS h;
};

// Interrupción software; la 0x33 es el controlador del ratón (servicios 0 a 8).
int int86(int intno, REGS* inregs, REGS* outregs);

// Altavoz: tono cuadrado hasta nosound(); 0 o menos es silencio.
void sound(int hz);
void nosound();
// Espera en milisegundos (virtuales en el anfitrión sin ventana).
void delay(unsigned ms);
