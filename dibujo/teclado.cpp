// El paso del puntero con el teclado: flechas, 8 2 4 6, H P K M e Intro.
#include "teclado.h"

#include <array>

#include "comun/consola.h"
#include "comun/mouse.h"

namespace dibujo {

namespace {

// Teclas que mueven el puntero un píxel: el carácter o el código de exploración.
struct Paso {
    int codigo, dx, dy;
};
constexpr std::array<Paso, 8> PASOS{{
    {56, 0, -1}, {72, 0, -1},  // 8, flecha arriba, H
    {50, 0, 1},  {80, 0, 1},   // 2, flecha abajo, P
    {52, -1, 0}, {75, -1, 0},  // 4, flecha izquierda, K
    {54, 1, 0},  {77, 1, 0},   // 6, flecha derecha, M
}};

}  // namespace

void PasoDeTeclado(int& tecla, int& px, int& py) {
    tecla = kbhit();
    if (tecla != 0) {
        tecla = getch();
        if (tecla == 0) tecla = getch();
        RatonPos(&px, &py);
        for (const Paso& p : PASOS)
            if (p.codigo == tecla) MueveRaton(px + p.dx, py + p.dy);
    }
    if (tecla != 13) tecla = 0;
}

void MiraTecla() {
    PasoDeTeclado(pix, x, y);
}

}  // namespace dibujo
