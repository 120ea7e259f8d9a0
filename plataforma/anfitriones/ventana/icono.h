// La ventana en el escritorio: su nombre (clase de X11, id de Wayland), que es
// el de la entrada de menú del programa para que el panel la asocie a ella, y
// su icono.
#pragma once

#include <string_view>

struct SDL_Window;

namespace plataforma {

// Antes de abrir la ventana. Una clase dada en el entorno (SDL_VIDEO_X11_WMCLASS)
// se respeta; una vacía deja la de SDL.
void pon_identidad(std::string_view clase, std::string_view icono);

// Pone a la ventana el icono instalado de 64 px del tema hicolor; sin él, la
// ventana se queda con el del sistema.
void pon_icono(SDL_Window* ventana);

}  // namespace plataforma
