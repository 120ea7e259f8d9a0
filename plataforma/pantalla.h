// La memoria de vídeo del PC emulado: 640x480 números de color de 0 a 15.
// Los anfitriones sólo la leen, para presentarla o capturarla.
#pragma once

#include <array>
#include <cstdint>

namespace plataforma {

inline constexpr int ANCHO = 640;
inline constexpr int ALTO = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

// Paleta estándar de 16 colores.
inline constexpr std::array<Rgb, 16> PALETA{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

struct Pantalla {
    // Fila a fila, de arriba abajo: pixeles[y * ANCHO + x].
    std::array<std::uint8_t, ANCHO * ALTO> pixeles{};
    // Sube con cada operación que puede cambiar píxeles; el anfitrión
    // presenta sólo cuando cambia.
    std::uint64_t version = 0;
    // Lo que cambia píxeles lo anuncia así, una vez por operación: la
    // biblioteca gráfica y la consola.
    void cambia() { ++version; }

    std::uint8_t en(int x, int y) const { return pixeles[static_cast<std::size_t>(y * ANCHO + x)]; }
};

// La única pantalla del PC emulado.
Pantalla& pantalla();

}  // namespace plataforma
