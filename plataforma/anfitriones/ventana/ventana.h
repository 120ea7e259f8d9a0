// Anfitrión de ventana (SDL2): la pantalla a escala entera o nítida, el
// puntero del controlador y los avisos del anfitrión encima, el teclado, el
// ratón y el altavoz de verdad.
#pragma once

#include <memory>
#include <string>

#include "plataforma/anfitrion.h"
#include "plataforma/anfitriones/ventana/escalado.h"

namespace plataforma {

std::unique_ptr<Anfitrion> crea_anfitrion_ventana(OpcionesVentana opciones);

}  // namespace plataforma
