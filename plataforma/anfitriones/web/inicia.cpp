// inicia_pc de los programas en la página: el núcleo enciende el PC y, sin
// guion, le da la página.
#include <sys/stat.h>

#include "plataforma/anfitriones/web/web.h"
#include "plataforma/pc/encendido.h"

namespace plataforma {

void inicia_pc(int argc, char** argv, OpcionesVentana ventana, std::span<const OpcionPropia> propias) {
    // El navegador empieza con la máscara 0777: opciones.dat quedaría sin
    // poder leerse al volver a la página.
    ::umask(022);
    enciende(argc, argv, std::move(ventana), propias, crea_anfitrion_web);
}

}  // namespace plataforma
