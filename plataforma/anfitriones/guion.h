// Lector de guiones del anfitrión sin ventana: del texto a la lista de
// acciones, o al error con su línea. No toca ningún dispositivo, así que se
// prueba (y se somete a entradas cualesquiera) por sí solo.
//
// Formato: UTF-8, una orden por línea; '#' al principio de una palabra abre
// un comentario hasta el final de la línea; las líneas en blanco no cuentan.
//   raton X Y              el puntero va a (X, Y)
//   pulsa [boton]          pulsación y suelta (izquierdo, derecho, central)
//   baja [boton]           sólo la pulsación;  sube [boton]: sólo la suelta
//   clic X Y [boton]       raton X Y y después pulsa [boton]
//   tecla K ...            teclas una tras otra: un carácter o un nombre
//   texto "..."            cada carácter del texto (\" y \\ dentro)
//   captura FICHERO        la pantalla en PNG indexado, sin el puntero
//   espera                 sólo la espera a que el programa quede ocioso
//   fin                    termina en el acto con estado 0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/dispositivos/teclado.h"

namespace plataforma::guion {

// Una acción del guion. Cada una espera antes a que el programa esté ocioso:
// clic da dos acciones, y tecla y texto una por tecla.
struct Accion {
    enum class Tipo { Mueve, Pulsa, Baja, Sube, Tecla, Captura, Espera, Fin };
    Tipo tipo = Tipo::Espera;
    int linea = 0;
    int x = 0, y = 0;                  // Mueve
    int boton = 0;                     // Pulsa, Baja, Sube
    dispositivos::Tecla tecla{};       // Tecla
    std::string fichero;               // Captura
};

struct Error {
    int linea = 0;
    std::string motivo;  // en español, sin el número de línea
};

struct Lectura {
    std::vector<Accion> acciones;
    std::optional<Error> error;
};

Lectura lee_guion(std::string_view texto);

}  // namespace plataforma::guion
