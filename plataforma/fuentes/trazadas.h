// Los tipos trazados de la biblioteca gráfica (2 pequeña, 4 gótica): los 256
// caracteres de la página 437 compuestos sobre un tipo Hershey, su escala por
// tamaño y su carga al usarlos.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "plataforma/fuentes/hershey.h"

namespace plataforma::fuentes {

struct TipoTrazado {
    std::array<GlifoTrazado, 256> glifos;  // por byte de la página 437
    // Extensión vertical de letras y cifras (de los ascendentes a los
    // descendentes), que es la caja de textheight.
    int arriba = 0, abajo = 0;
};

// Completa la página 437: ASCII tal cual, letras acentuadas compuestas sobre
// su base, ¡ y ¿ girados; lo que no se puede componer se dibuja como '?'.
TipoTrazado compone(const FuenteHershey& f);

// Escala de las unidades Hershey a píxeles para un tamaño de texto (1..10).
struct Escala {
    int num = 1, den = 1;
};
Escala escala(int tamano);
// Unidades -> píxeles, redondeando al más cercano (medios hacia arriba). Los
// avances de textos enormes no caben en int: el resultado se satura.
inline int a_pixeles(std::int64_t unidades, Escala e) {
    constexpr std::int64_t TOPE = std::int64_t{1} << 40;  // sin desbordar al multiplicar
    unidades = std::clamp(unidades, -TOPE, TOPE);
    const std::int64_t v = 2 * unidades * e.num + e.den, d = std::int64_t{2} * e.den;
    const std::int64_t r = v >= 0 ? v / d : -((-v + d - 1) / d);
    return static_cast<int>(std::clamp<std::int64_t>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Fichero de cada tipo trazado ("" si el número no es de uno).
std::string fichero_trazado(int fuente);

// El tipo trazado de la fuente 2 o 4, cargado la primera vez que se pide: del
// directorio actual y, si no está o no sirve, de la carpeta de la colección
// del sistema (la de la variable PINTOLAR_HERSHEY si existe, aunque esté
// vacía; si no, /usr/share/hershey-fonts). nullptr si no hay ninguno válido:
// entonces el texto usa la fuente 0.
const TipoTrazado* tipo_trazado(int fuente);
// Olvida lo cargado, para que la próxima petición vuelva a buscar los ficheros.
void olvida_trazados();

}  // namespace plataforma::fuentes
