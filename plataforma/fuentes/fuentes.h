// Tipos de letra del PC emulado: los dos de mapa de bits (8x8 para la biblioteca
// gráfica, 8x16 para la consola), generados al compilar desde las fuentes de
// consola del sistema, y los trazados, que se cargan al usarlos.
#pragma once

#include <array>
#include <cstdint>

namespace plataforma::fuentes {

// Glifo de mapa de bits: filas de arriba abajo, el bit más alto es el píxel izquierdo.
using Glifo8 = std::array<std::uint8_t, 8>;
using Glifo16 = std::array<std::uint8_t, 16>;

// Glifos de los 256 caracteres de la página 437 (datos generados al compilar).
extern const std::array<Glifo8, 256> GLIFOS8;
extern const std::array<Glifo16, 256> GLIFOS16;

inline const Glifo8& glifo8(unsigned char c) { return GLIFOS8[c]; }
inline const Glifo16& glifo16(unsigned char c) { return GLIFOS16[c]; }

}  // namespace plataforma::fuentes
