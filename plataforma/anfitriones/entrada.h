// La entrada de fuera, en orden. Un anfitrión con entrada de verdad (la
// ventana) apunta cada evento en cuanto llega y se lo da al programa de uno
// en uno, uno por vuelta ociosa, como el guion da sus pasos: así el programa
// ve el puntero en su sitio nuevo antes de ver la pulsación que vino detrás,
// aunque el movimiento y el clic lleguen juntos (un ratón rápido, xdotool).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "plataforma/dispositivos/teclado.h"

namespace plataforma {

struct Entrada {
    enum class Tipo : std::uint8_t { Mueve, Baja, Sube, Tecla, Anfitrion };
    Tipo tipo = Tipo::Mueve;
    int x = 0, y = 0;  // Mueve: el píxel de la pantalla
    int boton = 0;     // Baja, Sube
    dispositivos::Tecla tecla{};
    dispositivos::TeclaAnfitrion anfitrion{};  // Anfitrion: Ctrl+F5, Ctrl+Z...
};

class ColaEntrada {
public:
    // Lo que el programa no recoge no crece sin fin: pasado esto, se pierde.
    static constexpr std::size_t CAPACIDAD = 4096;

    // Al final. Un movimiento tras otro se funden en el último.
    void mete(const Entrada& e);
    std::optional<Entrada> saca();
    bool vacia() const { return cola_.empty(); }
    // Tras un salto del puntero, los movimientos apuntados son de antes.
    void olvida_movimientos();
    void vacia_todo() { cola_.clear(); }

private:
    std::deque<Entrada> cola_;
};

// Da la entrada al ratón o al teclado del PC; una tecla del anfitrión, a su
// único camino (atiende_tecla_anfitrion).
void entrega(const Entrada& e);

}  // namespace plataforma
