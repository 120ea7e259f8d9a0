// Anfitrión de ventana (SDL2): la pantalla a escala entera o nítida, el
// puntero del controlador y los avisos del anfitrión encima, el teclado, el
// ratón y el altavoz de verdad.
#pragma once

#include <memory>
#include <string>

#include "plataforma/anfitrion.h"
#include "plataforma/anfitriones/ventana/escalado.h"

namespace plataforma {

struct OpcionesVentana {
    std::string titulo = "Pintolar";
    std::string programa = "pintolar";  // para los avisos en la salida de errores
    int escala = 0;  // 0: la que quepa en el escritorio
    Escalado escalado = Escalado::Automatico;
    bool pantalla_completa = false;
};

std::unique_ptr<Anfitrion> crea_anfitrion_ventana(OpcionesVentana opciones);

}  // namespace plataforma
