// El puntero y sus pulsaciones, y el paso del puntero con el teclado.
#pragma once

namespace dibujo {

inline int x = 0, y = 0;  // última posición leída con RatonPos
inline int op = 0;        // última elección: entrada del menú o celda de la paleta; -1 ninguna
inline int pix = 0;       // 13 tras leer Intro con el pixelado, si no 0

// Lee como mucho una tecla: mueve el puntero un píxel o deja Intro en pix.
void MiraTecla();
// El mismo paso sobre otras variables (tecla, puntero): lo usa también la
// pantalla de opciones.
void PasoDeTeclado(int& tecla, int& px, int& py);

}  // namespace dibujo
