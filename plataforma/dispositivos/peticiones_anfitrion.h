// Peticiones del anfitrión al programa: deshacer y rehacer (Ctrl+Z, Ctrl+Y).
// No son teclas: no entran en el búfer del teclado, así ningún programa las
// lee como un byte. Cada anfitrión las mete por atiende_tecla_anfitrion
// (anfitriones/teclas.h) y el programa que sabe qué hacer con ellas las toma;
// los demás no las miran.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace plataforma::dispositivos {

enum class Peticion : std::uint8_t { Deshacer, Rehacer };

class Peticiones {
public:
    static constexpr std::size_t CAPACIDAD = 16;

    // Mete una al final; si no cabe se pierde y devuelve false.
    bool mete(Peticion p);
    // La más antigua, que deja de estar; nada si no hay.
    std::optional<Peticion> toma();
    bool hay() const { return cuantas_ > 0; }
    void vacia() { cuantas_ = 0; }

private:
    std::array<Peticion, CAPACIDAD> anillo_{};
    std::size_t primera_ = 0, cuantas_ = 0;
};

Peticiones& peticiones();

}  // namespace plataforma::dispositivos
