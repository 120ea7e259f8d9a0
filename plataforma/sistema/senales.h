// SIGINT y SIGTERM terminan el programa como cerrar la ventana: con la salida
// vaciada y el terminal como estaba, y con el estado 128 + señal (130, 143).
// El manejador sólo apunta la señal; quien espera (la consola, los
// anfitriones) la atiende en cuanto despierta.
#pragma once

namespace plataforma::senales {

// Pone el manejador de las dos señales (lo hace el arranque).
void instala();
// Si ha llegado una, termina el programa con std::exit(128 + señal).
void atiende();
// Se vuelve legible al llegar una: para despertar una espera con poll.
int descriptor();
// Espera como mucho ms (-1: sin límite) a que haya algo que leer en fd (-1:
// ninguno, sólo se duerme). Una señal de fin despierta la espera y termina el
// programa aquí. Dice si fd quedó legible.
bool espera(int fd, int ms);

}  // namespace plataforma::senales
