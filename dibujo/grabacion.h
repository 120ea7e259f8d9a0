// El fichero de --grabar y --abrir mientras se dibuja: uno por programa (con
// su cerrojo), cada añadido entero o nada, y lo que no cabe en el disco en
// una cola que se reintenta, en orden, antes de cada añadido.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dibujo {

enum class AperturaGrabacion { Abierta, EnUso, Fallo };

// Abre (o crea) el fichero y toma su cerrojo. EnUso si otro Pintolar lo
// tiene abierto (no se ha escrito nada); Fallo con el motivo en español.
AperturaGrabacion AbreGrabacion(const char* fichero, std::string& motivo);
// Hay fichero de grabación.
bool HayGrabacion();
// Añade a su final las líneas enteras de `texto` (las de un Graba), tras lo
// que esperaba en la cola; si no caben, a la cola.
void AnadeAGrabacion(std::string_view texto);
// Sentencias (líneas) que esperan en la cola.
int SentenciasSinGrabar();
// Aviso para la línea de estado mientras haya cola ("" si no hay): "No se
// pudo grabar: disco lleno", o el motivo.
std::string AvisoDeGrabacion();
// Longitud lógica del registro: lo escrito más lo que está en cola.
std::int64_t PosicionGrabacion();
// Vuelve fichero y cola a esa longitud lógica (una de PosicionGrabacion: nunca
// deja media línea).
void RecortaGrabacion(std::int64_t posicion);
// Al terminar el programa: un último intento con la cola; si aún queda algo,
// lo dice en la salida de errores y termina con estado 4. Se apunta con
// atexit antes de arrancar el PC, para correr tras devolver el terminal.
void TerminaGrabacion();

}  // namespace dibujo
