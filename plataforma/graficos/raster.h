// Cintura estrecha de los píxeles: todo acaba aquí, recortado a la pantalla.
// Las rutinas de texto dibujan con ellas.
#pragma once

namespace plataforma::raster {

// Un píxel en modo copia; fuera de la pantalla no hace nada.
void pixel(int x, int y, int color);
// Línea continua de grosor 1 en modo copia, ambos extremos incluidos.
void linea_simple(int x1, int y1, int x2, int y2, int color);

}  // namespace plataforma::raster
