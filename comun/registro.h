// Registros de sentencias en disco: recorrerlos en flujo con el lector de
// sentencias.h (la memoria no crece con el fichero) y volver a dibujar sus
// sentencias con la biblioteca gráfica.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "comun/sentencias.h"

using sentencias::Marca;
using sentencias::Sentencia;

// Recibe cada sentencia y dónde empieza; devolver false acaba el recorrido ahí (bien).
using CadaSentencia = std::function<bool(const Sentencia&, const Marca&)>;

enum class Recorrido { Bien, Ilegible, MalEscrito };

// Recorre el registro `fichero` sentencia a sentencia, leído por partes,
// desde `desde` (la marca de una sentencia de un recorrido anterior; sin
// ella, el principio). Si no existe y `falta_es_vacio`, es un registro vacío.
// Si no se puede leer, o el texto está mal, en `error` una línea en español
// con el fichero y, si el texto está mal, la línea y la columna del primer
// error; lo que ya recibió `cada` queda recibido.
Recorrido RecorreRegistro(const char* fichero, bool falta_es_vacio, const CadaSentencia& cada, std::string& error,
                     Marca desde = {});

// Dibuja sentencias desde el estado de dibujo de initgraph (color 15,
// relleno sólido en 15, línea continua fina, copia): EmpiezaReproduccion
// pone ese estado, ReproduceSentencia dibuja una, y TerminaReproduccion deja
// el modo de escritura en copia. Una señal de fin termina el programa entre
// dos sentencias (y entre dos trozos leídos del registro).
void EmpiezaReproduccion();
void ReproduceSentencia(const Sentencia& s);
void TerminaReproduccion();
// Las tres cosas sobre una lista.
void ReproduceSentencias(std::span<const Sentencia> sentencias);

// Escribe la pantalla en `fichero` como PNG indexado, sin dejarlo a medias.
// Si no puede, false y el motivo en español en `error`.
bool EscribePantallaPNG(const char* fichero, std::string& error);
