#include "comun/peticiones.h"

#include "plataforma/anfitrion.h"
#include "plataforma/dispositivos/peticiones_anfitrion.h"

namespace d = plataforma::dispositivos;

// Como una pregunta al teclado: el anfitrión atiende sus eventos, y una
// petición leída es algo nuevo.
int LeePeticion() {
    const auto p = d::peticiones().toma();
    plataforma::consulta_anfitrion(p.has_value());
    if (!p) return PETICION_NINGUNA;
    return *p == d::Peticion::Deshacer ? PETICION_DESHACER : PETICION_REHACER;
}

void OlvidaPeticiones() { d::peticiones().vacia(); }
