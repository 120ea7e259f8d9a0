// Un disco pequeño de verdad para las pruebas de disco lleno: un tmpfs en un
// espacio de montajes propio del proceso de la prueba. Los programas que lance
// la prueba lo heredan; al acabar el proceso desaparece sin dejar nada montado.
#pragma once

#include <filesystem>
#include <string>

namespace pruebas {

// Monta en `carpeta` (que debe existir) un tmpfs de `kb` kilobytes. "" o por
// qué no se puede (hace falta poder montar: root, o un espacio de usuario).
std::string monta_disco_pequeno(const std::filesystem::path& carpeta, int kb);

// Llena el disco de `carpeta` con el fichero `nombre` hasta que no cabe nada más.
void llena_disco(const std::filesystem::path& fichero);

// Cambia el tamaño del tmpfs ya montado en `carpeta`. "" o el motivo.
std::string cambia_disco(const std::filesystem::path& carpeta, int kb);

}  // namespace pruebas
