/*
 * Carries out a host key: undo and redo are queued as requests, while capture and full screen act
 * at once through the host.
 */
#include "plataforma/anfitriones/teclas.h"

#include "plataforma/anfitrion.h"
#include "plataforma/anfitriones/captura.h"
#include "plataforma/dispositivos/peticiones_anfitrion.h"
#include "plataforma/pantalla.h"

namespace plataforma {

void atiende_tecla_anfitrion(dispositivos::TeclaAnfitrion t) {
    namespace d = dispositivos;
    switch (t) {
    case d::TeclaAnfitrion::Deshacer: d::peticiones().mete(d::Peticion::Deshacer); break;
    case d::TeclaAnfitrion::Rehacer: d::peticiones().mete(d::Peticion::Rehacer); break;
    // The notice is shown whether or not the capture was saved.
    case d::TeclaAnfitrion::Captura: anfitrion().avisa(guarda_captura(pantalla()).aviso); break;
    case d::TeclaAnfitrion::PantallaCompleta: anfitrion().alterna_pantalla_completa(); break;
    }
}

}  // namespace plataforma
