// El fichero de un registro de sentencias mientras se graba: con cerrojo, y
// cada añadido entero o nada (ver plataforma/sistema/bitacora.h).
#pragma once

#include "plataforma/sistema/bitacora.h"

using Bitacora = plataforma::sistema::Bitacora;
using plataforma::sistema::renombra_sin_sustituir;
