// Arranque del PC emulado: la primera llamada de cada main.
#pragma once

#include <span>
#include <string>

// Opción propia de un programa, con un argumento (--grabar FICHERO).
struct OpcionPrograma {
    const char* nombre;     // "--grabar"
    const char* argumento;  // "FICHERO", para la ayuda
    const char* ayuda;      // una línea en español
    std::string* valor;     // destino; queda vacío si la opción no aparece
};

// Dónde se dice que la carpeta de trabajo no se puede usar: siempre en la
// salida de errores; con EnPantalla, también en la pantalla hasta una tecla
// (los programas que se arrancan desde el menú, sin terminal).
enum class Avisos { EnTerminal, EnPantalla };

// Lee las opciones del anfitrión (y las propias del programa) y elige el
// anfitrión: ventana o guion. Ante una opción desconocida o un valor malo
// escribe una línea en la salida de errores y termina con estado 2; lo mismo
// si la carpeta de --carpeta o --carpeta-personal no se puede crear o usar.
// `programa` es el nombre del ejecutable; `titulo`, el de la ventana.
void IniciaPC(int argc, char** argv, const char* programa, const char* titulo,
              std::span<const OpcionPrograma> propias = {}, Avisos avisos = Avisos::EnTerminal);
