// El PNG indexado de las capturas hecho aquí mismo, sin libpng (que no hay en
// el navegador): la misma cabecera, la misma paleta y los mismos píxeles, con
// la compresión de deflate.h.
#pragma once

#include <cstdint>
#include <vector>

#include "plataforma/pantalla.h"

namespace plataforma::graficos {

// El fichero entero. La pantalla no debe tener colores mayores de 15.
std::vector<std::uint8_t> png_indexado(const Pantalla& p);

}  // namespace plataforma::graficos
