/*
 * Creates the single emulated screen on first use.
 */
#include "plataforma/pantalla.h"

namespace plataforma {

Pantalla& pantalla() {
    static Pantalla unica;
    return unica;
}

}  // namespace plataforma
