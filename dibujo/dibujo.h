// Variables de todo el programa y procedimientos que comparten sus módulos.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dibujo {

// Registro de opciones tal como se guarda en "opciones.dat" (5 bytes).
struct SOpciones {
    std::int8_t sonidos;           // sonido del clic: 1 sí, 0 no
    std::int16_t frecuencia;       // tono del clic en hercios
    std::int8_t pixelado;          // mover el puntero con el teclado: 1 sí, 0 no
    std::int8_t senalizarcentro;   // marcar el centro de los círculos: 1 sí, 0 no
};

inline SOpciones Opciones{};       // el registro que editan IniciaOpciones y la pantalla de opciones
inline std::FILE* opc = nullptr;   // flujo sobre "opciones.dat"

// Opciones en vigor, copiadas del registro.
inline int sonidos = 0;
inline int frecuencia = 0;
inline int pixelado = 0;
inline int senalizarcentro = 0;

// Puntero y pulsaciones.
inline int x = 0, y = 0;  // última posición leída con RatonPos
inline int op = 0;        // última elección: entrada del menú o celda de la paleta; -1 ninguna
inline int pix = 0;       // 13 tras leer Intro con el pixelado, si no 0

// Lee como mucho una tecla: mueve el puntero un píxel o deja Intro en pix.
void MiraTecla();
// El mismo paso sobre otras variables (tecla, puntero): lo usa también la
// pantalla de opciones.
void PasoDeTeclado(int& tecla, int& px, int& py);
// Carga "opciones.dat" en Opciones (o lo crea con los valores de fábrica) y
// copia el registro en las opciones en vigor; borra la pantalla.
void IniciaOpciones();
// Abre el fichero de --grabar o --abrir (y con `abrir` lee su último dibujo).
// 0 si se sigue; si no, el estado de salida, ya dicho en pantalla y en la
// salida de errores: 5 si otro Pintolar lo tiene abierto, 2 si no se puede.
int AbreRegistro(const char* fichero, bool abrir);

}  // namespace dibujo
