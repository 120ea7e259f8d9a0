// Textos de los programas: UTF-8 en el fuente, página 437 en pantalla y ficheros.
#pragma once

#include "plataforma/cp437.h"

using plataforma::operator""_cp437;
// Para lo que sale del PC emulado hacia el sistema, como los nombres de fichero.
using plataforma::cp437_a_utf8;
// Y lo que viene del sistema (un motivo de error) hacia la pantalla.
using plataforma::utf8_a_cp437;
