/*
 * One ring of requests is shared through peticiones(): mete writes behind the newest and toma
 * removes the oldest.
 */
#include "plataforma/dispositivos/peticiones_anfitrion.h"

namespace plataforma::dispositivos {

Peticiones& peticiones() {
    static Peticiones unicas;
    return unicas;
}

bool Peticiones::mete(Peticion p) {
    if (cuantas_ == CAPACIDAD) return false;
    // With primera_ 14 and cuantas_ 3, index 17 wraps to slot 1.
    anillo_[(primera_ + cuantas_) % CAPACIDAD] = p;
    ++cuantas_;
    return true;
}

std::optional<Peticion> Peticiones::toma() {
    if (cuantas_ == 0) return std::nullopt;
    const Peticion p = anillo_[primera_];
    primera_ = (primera_ + 1) % CAPACIDAD;
    --cuantas_;
    return p;
}

}  // namespace plataforma::dispositivos
