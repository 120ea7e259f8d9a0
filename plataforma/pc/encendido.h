// Encendido del PC emulado: las opciones del anfitrión, las propias del
// programa y la elección del anfitrión.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plataforma/anfitrion.h"

namespace plataforma {

// Opción propia de un programa, con un argumento. Con `nombre` vacío es un
// argumento suelto (el fichero de fondo), que se puede dar una vez.
struct OpcionPropia {
    std::string_view nombre;     // "--grabar"
    std::string_view argumento;  // "FICHERO"
    std::string_view ayuda;      // una línea
    std::string* valor;          // destino
};

struct Opciones {
    bool ayuda = false;
    bool version = false;
    int escala = 0;  // 0: la que quepa
    std::string escalado;  // "entero", "nitido" o vacío (según la pantalla)
    bool pantalla_completa = false;
    std::string guion;  // vacío: ventana
    bool sin_raton = false;
    std::string registro_sonido;
    std::string carpeta;            // vacía: la actual
    bool carpeta_personal = false;  // la de user-dirs.dirs
};

inline constexpr int ESCALA_MAXIMA = 16;

// Lee los argumentos (sin el nombre del programa). Devuelve "" o el error,
// una línea en español.
std::string lee_opciones(std::span<const std::string_view> argumentos, std::span<const OpcionPropia> propias,
                         Opciones& o);

std::string texto_ayuda(std::string_view programa, std::span<const OpcionPropia> propias);

// El anfitrión con pantalla, cuando no hay guion.
using CreaAnfitrion = std::unique_ptr<Anfitrion> (*)(OpcionesVentana);

// Lee las opciones, prepara dispositivos y anfitrión: el del guion o el que
// dé `crea_con_pantalla`. Termina el programa con --ayuda y --version
// (estado 0) o ante un error (estado 2). `ventana` trae el nombre del
// programa y la identidad de su ventana; las opciones de la línea de órdenes
// completan el resto.
void enciende(int argc, char** argv, OpcionesVentana ventana, std::span<const OpcionPropia> propias,
              CreaAnfitrion crea_con_pantalla);

// Por qué no se pudo entrar en la carpeta de trabajo de --carpeta o
// --carpeta-personal ("" si se entró o no se pidió). Con ella, enciende no
// termina ni abre nada más: el programa lo dice (también en su pantalla, si
// puede, que desde el menú no hay terminal) y termina con estado 2.
const std::string& carpeta_imposible();

// enciende() con el anfitrión con pantalla del programa. No está en este
// núcleo sin ventana: la define la biblioteca del anfitrión con que se enlaza
// el programa (plataforma_ventana, la ventana SDL; en el navegador,
// plataforma_web), y así el núcleo no sabe de ninguna.
void inicia_pc(int argc, char** argv, OpcionesVentana ventana, std::span<const OpcionPropia> propias);

}  // namespace plataforma
