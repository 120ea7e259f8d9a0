/*
 * Switches the program in and out of graphics mode and remembers how the last attempt to enter
 * went. In both directions the host's screen changes first, and only then are the mouse and the
 * text console told.
 */
#include "plataforma/pc/modo.h"

#include <string>

#include "plataforma/anfitrion.h"
#include "plataforma/cp437.h"
#include "plataforma/dispositivos/consola_texto.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/graficos/biblioteca.h"

namespace plataforma {

namespace {

// Códigos de graphresult.
inline constexpr int SIN_ERROR = 0;
inline constexpr int NO_INICIADO = -1;
inline constexpr int NO_DETECTADO = -2;

bool abierto = false;
int ultimo = SIN_ERROR;
std::string motivo;     // el del anfitrión, en bytes 437
std::string mensaje;    // el último devuelto

}  // namespace

int abre_modo_grafico() {
    // When already open, the host is not asked again, but the library, mouse and console are still
    // reset.
    if (!abierto) {
        const std::string error = anfitrion().abre_pantalla();
        if (!error.empty()) {
            motivo = utf8_a_cp437(error);
            ultimo = NO_DETECTADO;
            return ultimo;
        }
    }
    abierto = true;
    graficos::reinicia();
    dispositivos::raton().al_cambiar_modo();
    dispositivos::consola().al_abrir_modo_grafico();
    ultimo = SIN_ERROR;
    return ultimo;
}

int resultado_grafico() {
    // After a failed opening, the first call gives -2 and the next gives 0.
    const int c = ultimo;
    ultimo = SIN_ERROR;
    return c;
}

const char* mensaje_error_grafico(int codigo) {
    switch (codigo) {
    case SIN_ERROR: mensaje = "Sin error"; break;
    case NO_INICIADO: mensaje = "El modo gráfico no está iniciado"_cp437.c_str(); break;
    case NO_DETECTADO:
        mensaje = "No se pudo abrir la pantalla"_cp437.c_str();
        // motivo survives resultado_grafico(), so the reason is still available once the code has
        // been read.
        if (!motivo.empty()) mensaje += " (" + motivo + ")";
        break;
    default: mensaje = "Error de la biblioteca gráfica "_cp437.c_str() + std::to_string(codigo); break;
    }
    // The pointer is valid only until the next call, which rewrites mensaje.
    return mensaje.c_str();
}

void cierra_modo_grafico() {
    if (!abierto) return;
    anfitrion().cierra_pantalla();
    dispositivos::raton().al_cambiar_modo();
    dispositivos::consola().al_cerrar_modo_grafico();
    abierto = false;
}

bool en_modo_grafico() { return abierto; }

}  // namespace plataforma
