// Pantallas de aviso del arranque: lo que sale mal antes del menú (el fichero
// de dibujos, la carpeta de trabajo) se dice también en la pantalla emulada,
// que es lo único que se ve cuando el programa se arranca desde el menú del
// escritorio.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Las líneas (UTF-8; las que no caben en la pantalla se parten) centradas en
// la pantalla, hasta una de las `teclas` (cualquiera si no se da ninguna).
// Devuelve la tecla (Intro 13, Esc 27, 0 si fue una extendida), o -1 sin
// pantalla. Si el programa termina mientras espera (se cierra la ventana),
// termina con `estado`. Deja la pantalla en negro y el modo gráfico abierto.
int PantallaDeAviso(const std::vector<std::string>& lineas, std::string_view teclas, int estado);

// Apunta el final que hace cumplir ese estado: antes que el de la plataforma,
// para correr después de él, con la ventana y el terminal ya devueltos. Lo
// hace IniciaPC.
void PreparaAvisos();
