// Menús: tablas de zonas rectangulares con rótulo opcional.
#pragma once

namespace dibujo {

struct SMenu {
    int x1, y1, x2, y2;  // esquinas, borde incluido
    char Texto[10];      // rótulo en la página 437; vacío en una zona sin rótulo
};

// Rectángulo de píxeles, bordes incluidos.
struct SRectangulo {
    int x1, y1, x2, y2;
};

inline int resaltado = -1;  // entrada resaltada del menú principal, o -1

// El interior de una zona: lo que queda dentro de su contorno.
constexpr SRectangulo interior(const SMenu& e) { return {e.x1 + 1, e.y1 + 1, e.x2 - 1, e.y2 - 1}; }
// bar del rectángulo con el relleno en vigor.
void Rellena(const SRectangulo& r);
// Contornos rojos y rótulos de las num primeras entradas, o sólo de la -num.
void DibujaMenu(const SMenu* MT, int num);
// Interior gris claro de la entrada num, con su rótulo.
void Resalta(const SMenu* MT, int num);
// Interior negro de la entrada num, con su rótulo, si hay algo resaltado.
void Oculta(const SMenu* MT, int num);
// Entrada que contiene el punto, sin contar los contornos, o -1.
int CalculaBotonPulsado(int x, int y, const SMenu* MT, int num);
// Un paso del resalte: sigue al puntero de una entrada a otra.
void GestionaResaltes(int x, int y, const SMenu* MT, int num);
// Marca de la casilla c sobre su interior en negro: visto verde (sí) o aspa amarilla (no).
void DibujaMarca(const SMenu& c, bool si);

}  // namespace dibujo
