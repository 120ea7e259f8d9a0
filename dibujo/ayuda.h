// Visor de ayuda: pagina un fichero de texto dentro de un marco adornado.
#pragma once

namespace dibujo {

// Muestra el fichero página a página; vuelve con la pantalla borrada y el
// puntero oculto, tras una tecla después de la última página o del error.
void MuestraAyuda(const char* nombre);
// El marco entero: las cuatro esquinas y las cuatro bandas.
void DibujaMarco();
// La esquina num: 0 arriba a la izquierda, 1 abajo a la izquierda,
// 2 arriba a la derecha, 3 abajo a la derecha.
void DibujaEsquina(int num);

}  // namespace dibujo
