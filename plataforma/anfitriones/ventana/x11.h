// Lo que SDL no resuelve en una pantalla X: la ventana que destruye otro
// cliente (xkill, xdotool windowclose), cuyos errores de X acabarían el
// programa con estado 1 y mensajes en inglés, y la pantalla completa sin
// gestor de ventanas, que nadie atiende.
#pragma once

#include <SDL.h>

namespace plataforma::x11 {

// Los manejadores de errores de X, antes de iniciar el vídeo de SDL (así SDL
// los encadena tras el suyo).
void pon_manejadores();
// La ventana que se vigila (0 si no es de X).
void vigila(SDL_Window* ventana);
// Antes de destruir la ventana: que los errores que aún vengan de ella no cuenten.
void olvida(SDL_Window* ventana);
// Otro cliente destruyó la ventana, o se perdió la conexión.
bool perdida();
// Pregunta a X si la ventana sigue ahí (una ida y vuelta), y si no, la da
// por perdida: destruirla entonces con SDL espera para siempre un aviso de X
// que no llega (con gestor de ventanas, tras un xdotool windowclose).
bool sigue(SDL_Window* ventana);
// Se perdió la conexión con el servidor X: no se le puede pedir nada más.
bool sin_conexion();
// El descriptor de la conexión con X, o -1 si la ventana no es de X.
int descriptor(SDL_Window* ventana);
// Si la pantalla X no tiene gestor de ventanas, pone la ventana en ese
// rectángulo (nadie más lo hará) y devuelve true.
bool coloca_sin_gestor(SDL_Window* ventana, const SDL_Rect& r);

}  // namespace plataforma::x11
