/*
 * Queues input events in arrival order, bounded, and hands an event taken from the queue to the
 * mouse, the keyboard or the host key handler.
 */
#include "plataforma/anfitriones/entrada.h"

#include <algorithm>

#include "plataforma/anfitriones/teclas.h"
#include "plataforma/dispositivos/raton.h"

namespace plataforma {

void ColaEntrada::mete(const Entrada& e) {
    // Merging comes before the capacity check, so a full queue ending in a move still takes the
    // newest position. Mueve(1,1), Mueve(5,5), Baja leaves Mueve(5,5), Baja.
    if (e.tipo == Entrada::Tipo::Mueve && !cola_.empty() && cola_.back().tipo == Entrada::Tipo::Mueve) {
        cola_.back() = e;
        return;
    }
    if (cola_.size() < CAPACIDAD) cola_.push_back(e);
}

std::optional<Entrada> ColaEntrada::saca() {
    if (cola_.empty()) return std::nullopt;
    const Entrada e = cola_.front();
    cola_.pop_front();
    return e;
}

void ColaEntrada::olvida_movimientos() {
    // Buttons and keys stay, in their order.
    std::erase_if(cola_, [](const Entrada& e) { return e.tipo == Entrada::Tipo::Mueve; });
}

void entrega(const Entrada& e) {
    namespace d = dispositivos;
    switch (e.tipo) {
    case Entrada::Tipo::Mueve: d::raton().mueve(e.x, e.y); break;
    case Entrada::Tipo::Baja: d::raton().baja(e.boton); break;
    case Entrada::Tipo::Sube: d::raton().sube(e.boton); break;
    case Entrada::Tipo::Tecla: d::teclado().mete(e.tecla); break;
    case Entrada::Tipo::Anfitrion: atiende_tecla_anfitrion(e.anfitrion); break;
    }
}

}  // namespace plataforma
