// Anfitrión web: el PC emulado en una página. La pantalla se pinta en el
// lienzo #pantalla, el ratón y el teclado llegan de los eventos de la página,
// el altavoz suena con Web Audio y las esperas ceden el paso al navegador
// (ASYNCIFY). La parte de la página está en pintolar.js.
#pragma once

#include <memory>

#include "plataforma/anfitrion.h"

namespace plataforma {

// Las opciones de la ventana no le dicen nada: la página tiene su tamaño y su título.
std::unique_ptr<Anfitrion> crea_anfitrion_web(OpcionesVentana opciones);

}  // namespace plataforma
