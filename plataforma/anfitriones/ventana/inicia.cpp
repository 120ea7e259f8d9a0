// inicia_pc de los programas con ventana: el núcleo enciende el PC y, sin
// guion, le da esta ventana.
#include "plataforma/anfitriones/ventana/ventana.h"
#include "plataforma/pc/encendido.h"

namespace plataforma {

void inicia_pc(int argc, char** argv, OpcionesVentana ventana, std::span<const OpcionPropia> propias) {
    enciende(argc, argv, std::move(ventana), propias, crea_anfitrion_ventana);
}

}  // namespace plataforma
