// Forma del puntero que dibuja el controlador del ratón: una flecha de borde
// negro y dentro blanco, con el punto activo en la punta (0, 0). El anfitrión
// la pone encima al presentar; nunca entra en la memoria de vídeo.
#pragma once

#include <array>
#include <string_view>

namespace plataforma::dispositivos {

// 'X' negro, '.' blanco, ' ' transparente.
inline constexpr std::array<std::string_view, 17> FLECHA{{
    "X          ",
    "XX         ",
    "X.X        ",
    "X..X       ",
    "X...X      ",
    "X....X     ",
    "X.....X    ",
    "X......X   ",
    "X.......X  ",
    "X........X ",
    "X.....XXXXX",
    "X..X..X    ",
    "X.X X..X   ",
    "XX  X..X   ",
    "X    X..X  ",
    "     X..X  ",
    "      XX   ",
}};
inline constexpr int ANCHO_FLECHA = 11;
inline constexpr int ALTO_FLECHA = static_cast<int>(FLECHA.size());

}  // namespace plataforma::dispositivos
