// Pantalla de dibujo: estado de dibujo, paleta, controles de estilo y herramientas.
#pragma once

namespace dibujo {

// La pantalla de dibujo; vuelve cuando se pulsa "Salir" en la paleta.
void ProgramaDibujo();
// Abre (o crea) el fichero donde Graba añade cada sentencia. Si no puede,
// escribe una línea en la salida de errores y devuelve false.
bool AbreGrabacion(const char* fichero);

}  // namespace dibujo
