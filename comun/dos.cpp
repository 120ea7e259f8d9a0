// Interrupciones, altavoz y espera del PC emulado con los nombres de DOS.
#include "comun/dos.h"

#include "plataforma/dispositivos/altavoz.h"
#include "plataforma/dispositivos/raton.h"

int int86(int intno, REGS* inregs, REGS* outregs) {
    REGS r = *inregs;
    if (intno == 0x33) {
        // El controlador del ratón sólo mira ax, bx, cx y dx.
        const auto s = plataforma::dispositivos::raton().servicio({r.x.ax, r.x.bx, r.x.cx, r.x.dx});
        r.x.ax = s.ax;
        r.x.bx = s.bx;
        r.x.cx = s.cx;
        r.x.dx = s.dx;
    }
    *outregs = r;
    return outregs->x.ax;
}

void sound(int hz) { plataforma::dispositivos::altavoz().suena(hz); }
void nosound() { plataforma::dispositivos::altavoz().calla(); }
void delay(unsigned ms) { plataforma::dispositivos::altavoz().espera(ms); }
