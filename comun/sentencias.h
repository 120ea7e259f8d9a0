// Lector de registros de sentencias (los ficheros de --grabar): del texto a
// la lista de sentencias, o al error con su línea y su columna. No abre ni
// dibuja nada, así que se prueba (y se somete a entradas cualesquiera) solo.
//
// Formato: sentencias de la biblioteca gráfica terminadas en ';', con
// argumentos enteros literales (con signo opcional pegado a las cifras) de
// 16 bits; blancos y comentarios // y /* */ en cualquier sitio. Cada
// cleardevice() empieza un bloque: un dibujo.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sentencias {

enum class Orden {
    SetColor, SetFillStyle, SetLineStyle, SetWriteMode, Bar, Bar3d, Rectangle, Circle, Ellipse,
    PutPixel, ClearDevice, Line, FloodFill,
};

struct Forma {
    Orden orden;
    std::string_view nombre;  // "setcolor"
    std::size_t argumentos;
};

inline constexpr std::array<Forma, 13> FORMAS{{
    {Orden::SetColor, "setcolor", 1},       {Orden::SetFillStyle, "setfillstyle", 2},
    {Orden::SetLineStyle, "setlinestyle", 3}, {Orden::SetWriteMode, "setwritemode", 1},
    {Orden::Bar, "bar", 4},                 {Orden::Bar3d, "bar3d", 6},
    {Orden::Rectangle, "rectangle", 4},     {Orden::Circle, "circle", 3},
    {Orden::Ellipse, "ellipse", 6},         {Orden::PutPixel, "putpixel", 3},
    {Orden::ClearDevice, "cleardevice", 0}, {Orden::Line, "line", 4},
    {Orden::FloodFill, "floodfill", 3},
}};

// La forma de una orden (su nombre y cuántos argumentos lleva).
const Forma& forma(Orden o);

struct Sentencia {
    Orden orden = Orden::ClearDevice;
    std::array<int, 6> a{};  // los argumentos, en orden; los que sobran, 0
    int linea = 0;           // donde empieza, desde 1
    int columna = 0;
};

struct Error {
    int linea = 0;
    int columna = 0;     // en bytes, desde 1
    std::string motivo;  // en español, sin la posición
};

struct Lectura {
    std::vector<Sentencia> sentencias;
    std::optional<Error> error;
};

Lectura lee_registro(std::string_view texto);

// Los bloques de un registro: cada uno empieza en un cleardevice (incluido);
// lo que haya antes del primero, si algo hay, es el primer bloque.
std::vector<std::span<const Sentencia>> bloques(std::span<const Sentencia> s);

// La sentencia como se escribe en C: "bar(1,2,3,4);".
std::string texto_de(const Sentencia& s);

}  // namespace sentencias
