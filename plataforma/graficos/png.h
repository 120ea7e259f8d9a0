// Capturas de la pantalla en PNG indexado: la paleta es PALETA y cada valor de
// píxel es el número de color, así una captura se lee de vuelta sin pérdida.
#pragma once

#include <filesystem>
#include <string>

#include "plataforma/pantalla.h"

namespace plataforma::graficos {

// Escribe la pantalla en 'ruta' (4 bits por píxel). Si falla, no deja el
// fichero a medias y, si se pide, explica el motivo en español en *error.
bool escribe_png(const Pantalla& p, const std::filesystem::path& ruta, std::string* error = nullptr);

}  // namespace plataforma::graficos
