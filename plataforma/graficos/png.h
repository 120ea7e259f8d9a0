// Capturas de la pantalla en PNG indexado: la paleta es PALETA y cada valor de
// píxel es el número de color, así una captura se lee de vuelta sin pérdida.
#pragma once

#include <filesystem>
#include <string>

#include "plataforma/pantalla.h"

namespace plataforma::graficos {

// Escribe la pantalla en 'ruta' (4 bits por píxel) con sustituye_fichero: si
// falla, lo que había en 'ruta' sigue igual, y si se pide, *error explica el
// motivo en español. Lo que no es un fichero normal no se escribe.
bool escribe_png(const Pantalla& p, const std::filesystem::path& ruta, std::string* error = nullptr);

// La pantalla en PNG en un descriptor ya abierto: 0 o el errno del fallo
// (EINVAL si tiene un color fuera de la paleta).
int escribe_png_en(const Pantalla& p, int fd);

}  // namespace plataforma::graficos
