// Lo que pant y pantalla hacen igual: el menú de tres entradas (la tabla, el
// marco, las leyendas, las zonas, la banda iluminada y el sondeo), el arranque
// y la apertura de la ayuda.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "comun/texto437.h"

namespace lanzadores {

// Una entrada del menú: esquina de su leyenda y la leyenda.
struct elemento {
    std::int16_t x;
    std::int16_t y;
    std::array<char, 13> opcion;  // como mucho 12 caracteres y el NUL
};

// Leyenda de 12 caracteres como mucho, comprobada al compilar.
consteval std::array<char, 13> Leyenda(const auto& texto) {
    const std::string_view v = texto.vista();
    if (v.size() > 12) throw "leyenda de más de 12 caracteres";
    std::array<char, 13> a{};
    for (std::size_t i = 0; i < v.size(); ++i) a[i] = v[i];
    return a;
}

inline constexpr std::array<elemento, 3> datmenu{{
    {260, 200, Leyenda("Ayuda"_cp437)},
    {260, 230, Leyenda("Nuevo Dibujo"_cp437)},
    {260, 260, Leyenda("Salir"_cp437)},
}};

// Lo único en que difieren los dos menús: pant dibuja con el cursor oculto y
// lo vuelve a mostrar en cada sondeo; pantalla dibuja con el cursor a la vista
// y sólo lo oculta al cambiar el resaltado.
enum class Cursor { OcultoAlDibujar, ALaVista };

// Variables del programa que el menú comparte con él.
extern int x, y;  // última posición leída con RatonPos

// "AYUDA.HLP" abierto para leer y puesto al principio, o nulo si no se abre.
std::FILE* AbreAyuda();

// Inicia el ratón y el modo gráfico y devuelve lo que dijo IniciaRaton. Sin
// ratón el lanzador no sirve: lo dice sobre la pantalla gráfica, sin cerrarla,
// y termina con estado 1.
int IniciaRatonYGrafico();

// Dibuja el menú y lo sondea hasta que se pulse en una entrada; la devuelve.
// Deja en vigor el relleno del último cambio de resaltado.
int Menu(const elemento* dm, Cursor cursor);

}  // namespace lanzadores
