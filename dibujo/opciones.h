// Fichero "opciones.dat" y pantalla de opciones.
#pragma once

#include "dibujo.h"

namespace dibujo {

// Valores de fábrica: bytes 01 B8 01 01 00 en el fichero.
inline constexpr SOpciones PREDETERMINADAS{1, 440, 1, 0};

// Escribe los cinco bytes del registro en "opciones.dat" sin dejarlo nunca a
// medias: fichero temporal en la misma carpeta, volcado a disco y renombrado.
// Si algo falla, el fichero anterior queda como estaba y devuelve false.
bool EscribeOpciones(const SOpciones& o);

// La pantalla de opciones; vuelve tras "Salir" con las opciones en vigor.
void PantallaOpciones();
// Rótulos, casillas y deslizador según Opciones.
void DibujaOpciones();
// Aspa amarilla en la casilla a de MenuOpciones (3, 5 o 6).
void NGraba(int a);
// Marca verde en la casilla a de MenuOpciones.
void SGraba(int a);
// Pone el tono en la x del puntero y redibuja el deslizador.
void CambiaFrecuencia();
// Graba el registro e informa del resultado.
void GrabaTodo();
// Mueve el puntero con el teclado en esta pantalla, pixelado o no.
void MiraTecl();

}  // namespace dibujo
