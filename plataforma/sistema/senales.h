// SIGINT y SIGTERM terminan el programa como cerrar la ventana: con la salida
// vaciada y el terminal como estaba, y con el estado 128 + señal (130, 143).
// El manejador sólo apunta la señal; quien espera (la consola, los
// anfitriones) o dibuja sin esperar la atiende en cuanto puede. Las demás
// señales que terminan un programa (SIGHUP, SIGQUIT, SIGPIPE …) lo terminan
// como siempre, por esa señal, pero antes devuelven el terminal a su modo.
#pragma once

namespace plataforma::senales {

// Pone los manejadores (lo hace el arranque).
void instala();
// Si ha llegado una de fin, termina el programa con std::exit(128 + señal).
void atiende();
// Si ha llegado una de fin que nadie ha atendido aún.
bool pendiente();
// Se vuelve legible al llegar una: para despertar una espera con poll.
int descriptor();
// Espera como mucho ms (-1: sin límite) a que haya algo que leer en fd (-1:
// ninguno, sólo se duerme). Una señal de fin despierta la espera y termina el
// programa aquí. Dice si fd quedó legible.
bool espera(int fd, int ms);
// Lo que devuelve el terminal a su modo cuando el programa muere por una
// señal sin pasar por std::exit. Corre dentro de un manejador: sólo puede
// usar funciones seguras en él (tcsetattr lo es).
void al_morir(void (*restaura)());

}  // namespace plataforma::senales
