// Compresión zlib (deflate con códigos de Huffman propios de cada bloque) para
// las capturas donde no hay libpng, como en el navegador. Sólo comprime: lo
// que escribe lo lee cualquier inflate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plataforma::graficos {

// Los datos en un flujo zlib completo (cabecera, bloques deflate y Adler-32).
std::vector<std::uint8_t> comprime_zlib(std::span<const std::uint8_t> datos);

}  // namespace plataforma::graficos
