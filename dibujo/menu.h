// Menús: tablas de zonas rectangulares con rótulo opcional.
#pragma once

namespace dibujo {

struct SMenu {
    int x1, y1, x2, y2;  // esquinas, borde incluido
    char Texto[10];      // rótulo en la página 437; vacío en una zona sin rótulo
};

inline int resaltado = -1;  // entrada resaltada del menú principal, o -1

void DibujaMenu(const SMenu* MT, int num);
void Resalta(const SMenu* MT, int num);
void Oculta(const SMenu* MT, int num);
int CalculaBotonPulsado(int x, int y, const SMenu* MT, int num);
void GestionaResaltes(int x, int y, const SMenu* MT, int num);

}  // namespace dibujo
