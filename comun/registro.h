// Registros de sentencias en disco: leerlos enteros con el lector de
// sentencias.h y volver a dibujar sus sentencias con la biblioteca gráfica.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "comun/sentencias.h"

using sentencias::Sentencia;

// Lee y analiza el registro `fichero`. Si no existe y `falta_es_vacio`, es un
// registro vacío. Si no, false y en `error` una línea en español con el
// fichero y, si el texto está mal, la línea y la columna del primer error.
bool LeeRegistro(const char* fichero, bool falta_es_vacio, std::vector<Sentencia>& sentencias,
                 std::string& error);

// Dibuja las sentencias desde el estado de dibujo de initgraph (color 15,
// relleno sólido en 15, línea continua fina, copia) y, al acabar, deja el
// modo de escritura en copia. Una señal de fin termina el programa entre dos
// sentencias.
void ReproduceSentencias(std::span<const Sentencia> sentencias);

// Escribe la pantalla en `fichero` como PNG indexado, sin dejarlo a medias.
// Si no puede, false y el motivo en español en `error`.
bool EscribePantallaPNG(const char* fichero, std::string& error);
