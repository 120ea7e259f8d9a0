// Lectura de tipos de letra trazados en el formato de texto de Hershey (.jhf)
// desde sus bytes. Cada glifo es una línea: número (5 columnas), cantidad de
// pares (3 columnas, contando el par de márgenes) y pares de letras cuyo valor
// es la distancia a 'R'; " R" levanta la pluma. Un glifo largo puede seguir en
// las líneas siguientes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plataforma::fuentes {

// Unidades de la rejilla de Hershey; la y crece hacia abajo, el origen es el
// centro del glifo y la línea base queda en y = 9.
struct Punto {
    int x = 0, y = 0;
};

struct GlifoTrazado {
    int izquierda = 0, derecha = 0;          // márgenes: el avance es derecha - izquierda
    std::vector<std::vector<Punto>> trazos;  // cada trazo, una polilínea
};

// Los glifos en el orden del fichero; en las colecciones habituales el primero
// es el espacio y siguen los de ASCII 33..126.
struct FuenteHershey {
    std::vector<GlifoTrazado> glifos;
};

// Menos glifos que los de ASCII imprimible no sirven para texto.
inline constexpr std::size_t GLIFOS_MINIMOS = 95;

// Devuelve la fuente, o nada si los bytes no son un tipo Hershey completo;
// en ese caso deja en *motivo la razón.
std::optional<FuenteHershey> lee_hershey(std::span<const std::uint8_t> bytes, std::string* motivo = nullptr);

}  // namespace plataforma::fuentes
