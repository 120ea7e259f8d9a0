// Lectura de tipos de letra de consola PSF (versiones 1 y 2) desde sus bytes,
// ya descomprimidos. Se usa al compilar, para generar los mapas de bits; está
// en la biblioteca para poder probarla con ficheros dañados.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plataforma::fuentes {

struct FuentePsf {
    int ancho = 0;             // píxeles por fila
    int alto = 0;              // filas por glifo
    int bytes_fila = 0;        // (ancho + 7) / 8
    int numero = 0;            // glifos en el fichero
    std::vector<std::uint8_t> mapas;  // numero * alto * bytes_fila
    // Pares (carácter Unicode, glifo) de la tabla Unicode, en el orden del fichero.
    std::vector<std::pair<char32_t, int>> unicode;

    // Filas del glifo n: alto * bytes_fila bytes.
    std::span<const std::uint8_t> glifo(int n) const;
    // Glifo que la tabla Unicode da al carácter, o -1 si no lo tiene.
    int busca(char32_t c) const;
};

// Devuelve la fuente, o nada si los bytes no son un PSF válido; en ese caso
// deja en *motivo la razón.
std::optional<FuentePsf> lee_psf(std::span<const std::uint8_t> bytes, std::string* motivo = nullptr);

}  // namespace plataforma::fuentes
