// Anfitrión de ventana (SDL2): la pantalla a escala entera y nítida, el
// puntero del controlador encima, el teclado, el ratón y el altavoz de verdad.
#pragma once

#include <memory>
#include <string>

#include "plataforma/anfitrion.h"

namespace plataforma {

struct OpcionesVentana {
    std::string titulo = "Pintolar";
    int escala = 0;  // 0: la mayor escala entera que cabe en el escritorio
    bool pantalla_completa = false;
};

std::unique_ptr<Anfitrion> crea_anfitrion_ventana(OpcionesVentana opciones);

}  // namespace plataforma
