// Lo que el PC emulado sabe de su instalación: dónde están los datos de sólo
// lectura y en qué carpeta se trabaja.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plataforma {

// La carpeta compartida de la instalación (la de datos, iconos y páginas de
// manual), buscada desde la ruta real del ejecutable: así un árbol instalado
// funciona dondequiera que se desempaquete. Vacía si no se puede saber.
std::filesystem::path carpeta_compartida();

// Dónde abrir un fichero de datos de sólo lectura: el de la carpeta actual si
// existe (el del usuario gana), si no el instalado, y si tampoco hay ese, el
// nombre tal cual para que falle como siempre.
std::string ruta_de_dato(std::string_view nombre);

// Crea la carpeta y las que le falten (modo 0755) y entra en ella. Devuelve
// "" o el motivo en español.
std::string entra_en_carpeta(const std::string& carpeta);

// La carpeta de trabajo visible del usuario: "Pintolar" dentro de la de
// imágenes que fija user-dirs.dirs, o dentro de la carpeta personal. Devuelve
// "" y la deja en `destino`, o el motivo en español.
std::string carpeta_personal(std::string& destino);

}  // namespace plataforma
