// Entrada y salida del modo gráfico: el anfitrión abre o cierra su pantalla.
#pragma once

namespace plataforma {

// Abre la pantalla del anfitrión y reinicia la biblioteca gráfica.
// Devuelve 0 o un código negativo, que también guarda para resultado_grafico().
int abre_modo_grafico();
// graphresult: el último código, que se pone a 0 al leerlo.
int resultado_grafico();
// Mensaje en español del código (con el motivo del anfitrión si lo hay).
const char* mensaje_error_grafico(int codigo);
void cierra_modo_grafico();
bool en_modo_grafico();

}  // namespace plataforma
