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
//   tecla K ...            teclas una tras otra: un carácter, un nombre o
//                          una tecla del anfitrión (ctrl+z, ctrl+f5...)
//   texto "..."            cada carácter del texto (\" y \\ dentro)
//   captura FICHERO        la pantalla en PNG indexado, sin el puntero
//   espera                 sólo la espera a que el programa quede ocioso
//   fin                    termina en el acto con estado 0
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/dispositivos/teclado.h"

namespace plataforma::guion {

// Un paso del guion. Antes de cada uno se espera a que el programa esté
// ocioso: clic da dos pasos, y tecla y texto uno por tecla.
struct Paso {
    enum class Tipo { Mueve, Pulsa, Baja, Sube, Tecla, TeclaAnfitrion, Captura, Espera, Fin };
    Tipo tipo = Tipo::Espera;
    int linea = 0;
    int x = 0, y = 0;             // Mueve
    int boton = 0;                // Pulsa, Baja, Sube
    dispositivos::Tecla tecla{};  // Tecla
    dispositivos::TeclaAnfitrion anfitrion{};  // TeclaAnfitrion
    std::string_view fichero;     // Captura (vive con la Lectura)
};

// Una orden leída, en poco sitio: un guion de 16 MB con millones de órdenes
// o un solo texto no debe ocupar decenas de bytes por carácter. Las teclas de
// una orden tecla y los caracteres de un texto van seguidos en los montones de
// la Lectura, en el orden de las órdenes; clic es una acción de dos pasos.
// Una tecla del anfitrión en medio de una orden tecla es una acción aparte,
// entre las teclas de antes y las de después.
struct Accion {
    enum class Tipo : std::uint8_t { Mueve, Clic, Pulsa, Baja, Sube, Teclas, TeclaAnfitrion, Texto, Captura, Espera, Fin };
    Tipo tipo = Tipo::Espera;
    std::uint8_t boton = 0;  // Clic, Pulsa, Baja, Sube; TeclaAnfitrion: la tecla
    std::int32_t linea = 0;
    // Mueve y Clic: x e y de 16 bits; Teclas: teclas; Texto: caracteres;
    // Captura: bytes del nombre.
    std::uint32_t dato = 0;

    int x() const { return static_cast<std::int16_t>(dato >> 16); }
    int y() const { return static_cast<std::int16_t>(dato & 0xFFFF); }
    std::uint32_t cuantos() const { return dato; }
};

struct Error {
    int linea = 0;
    std::string motivo;  // en español, sin el número de línea
};

struct Lectura {
    std::vector<Accion> acciones;
    std::vector<dispositivos::Tecla> teclas;  // de las órdenes tecla
    std::string textos;  // los textos, ya en la página 437, y los nombres de las capturas
    std::optional<Error> error;
};

Lectura lee_guion(std::string_view texto);

// Los pasos de una lectura, uno tras otro. La lectura debe vivir mientras tanto.
class Recorrido {
public:
    explicit Recorrido(const Lectura& l) : l_(&l) {}
    std::optional<Paso> siguiente();

private:
    const Lectura* l_;
    std::size_t accion_ = 0;  // la acción en curso
    std::size_t dentro_ = 0;  // pasos ya dados de ella
    std::size_t tecla_ = 0, texto_ = 0;  // por dónde van los montones
};

}  // namespace plataforma::guion
