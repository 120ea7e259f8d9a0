// Provisional: la pantalla de dibujo aún no existe y vuelve al menú.
#include "lienzo.h"

namespace dibujo {

void ProgramaDibujo() {}
bool AbreGrabacion(const char*) { return true; }

}  // namespace dibujo
