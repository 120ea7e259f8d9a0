// Las teclas del anfitrión (Ctrl+F5, Alt+Intro, Ctrl+Z, Ctrl+Y), por un solo
// camino para todos los anfitriones.
#pragma once

#include "plataforma/dispositivos/teclado.h"

namespace plataforma {

// La captura se guarda y se avisa, la pantalla completa la cambia el
// anfitrión, y deshacer y rehacer pasan a las peticiones que lee el programa.
void atiende_tecla_anfitrion(dispositivos::TeclaAnfitrion t);

}  // namespace plataforma
