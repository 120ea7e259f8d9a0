// Anfitrión sin ventana, guiado por un guion: la entrada sale de las acciones
// del guion y el tiempo es virtual.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plataforma/anfitrion.h"
#include "plataforma/anfitriones/guion.h"

namespace plataforma {

std::unique_ptr<Anfitrion> crea_anfitrion_guion(guion::Lectura lectura, std::string nombre_guion);

}  // namespace plataforma
