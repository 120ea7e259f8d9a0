/*
 * Saves the screen as a numbered PNG and turns the outcome into a notice; nombre_captura proposes
 * the names that crea_con_nombre_libre goes through.
 */
#include "plataforma/anfitriones/captura.h"

#include <cstdio>

#include "plataforma/sistema/disco.h"
#include "plataforma/graficos/png.h"

namespace plataforma {

namespace {
constexpr int NUMEROS = 9999;

std::string nombre_captura(int n) {
    char nombre[32];
    // Pads to four digits: 7 gives captura-0007.png.
    std::snprintf(nombre, sizeof nombre, "captura-%04d.png", n);
    return nombre;
}
}  // namespace

ResultadoCaptura guarda_captura(const Pantalla& p, const std::filesystem::path& carpeta) {
    const sistema::Creado c = sistema::crea_con_nombre_libre(
        carpeta, NUMEROS, nombre_captura, [&p](int fd) { return graficos::escribe_png_en(p, fd); });
    // A name means success, a reason means failure, and neither means the numbers ran out.
    if (!c.nombre.empty()) return {true, "Captura guardada: " + c.nombre};
    if (!c.motivo.empty()) return {false, "No se pudo guardar la captura: " + c.motivo};
    return {false, "No quedan números libres para la captura"};
}

}  // namespace plataforma
