// Apoyo de las pruebas de la instalación: órdenes de la shell y la
// comprobación de que un árbol instalado funciona desde una carpeta vacía.
#pragma once

#include <filesystem>
#include <string>

namespace instalado {

struct Orden {
    int estado = -1;
    std::string salida;  // salida estándar y de errores juntas
};

// Ejecuta una línea de sh; el estado de salida y lo que escribió.
Orden ejecuta(const std::string& linea);

// Entrecomilla para sh.
std::string comillas(const std::string& s);

// Los programas de `bin` (el bin de un árbol instalado) funcionan desde una
// carpeta de trabajo nueva: cada ayuda muestra el fichero de datos instalado
// (igual que con una copia propia del fichero, distinta del error y de un
// fichero propio distinto, que gana), y opciones.dat queda en la carpeta de
// trabajo y no junto a los datos.
void comprueba_programas(const std::filesystem::path& bin);

}  // namespace instalado
