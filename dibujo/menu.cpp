// Menús: dibujo, resalte al pasar el puntero y prueba de pulsación.
#include "menu.h"

#include "comun/graficos.h"
#include "comun/mouse.h"

namespace dibujo {

namespace {

// Pinta el interior de la entrada con el color de fondo dado y repone el rótulo.
void PintaEntrada(const SMenu& e, int fondo) {
    NoRaton();
    settextjustify(1, 1);
    setfillstyle(1, fondo);
    Rellena(interior(e));
    setcolor(14);
    settextstyle(4, 0, 2);
    outtextxy(e.x1 + (e.x2 - e.x1) / 2, e.y1 + (e.y2 - e.y1) / 2, e.Texto);
    SiRaton();
}

bool Contiene(const SMenu& e, int x, int y) {
    return e.x1 < x && x < e.x2 && e.y1 < y && y < e.y2;
}

}  // namespace

void Rellena(const SRectangulo& r) {
    bar(r.x1, r.y1, r.x2, r.y2);
}

// Con num 0 o negativo, sólo la -num. Deja color 14, letra gótica de tamaño 2
// y texto centrado: los títulos lo usan.
void DibujaMenu(const SMenu* MT, int num) {
    const int desde = num > 0 ? 0 : -num;
    const int hasta = num > 0 ? num : -num + 1;
    NoRaton();
    for (int i = desde; i < hasta; ++i) {
        const SMenu& e = MT[i];
        setcolor(4);
        rectangle(e.x1, e.y1, e.x2, e.y2);
        setcolor(14);
        settextstyle(4, 0, 2);
        settextjustify(1, 1);
        outtextxy(e.x1 + (e.x2 - e.x1) / 2, e.y1 + (e.y2 - e.y1) / 2, e.Texto);
    }
    SiRaton();
}

void Resalta(const SMenu* MT, int num) {
    PintaEntrada(MT[num], 7);
}

// Sin nada resaltado no hay nada que apagar, sea cual sea num.
void Oculta(const SMenu* MT, int num) {
    if (resaltado == -1) return;
    PintaEntrada(MT[num], 0);
}

// Prueba estricta: un punto del contorno no es de ninguna entrada.
int CalculaBotonPulsado(int x, int y, const SMenu* MT, int num) {
    for (int i = 0; i < num; ++i)
        if (Contiene(MT[i], x, y)) return i;
    return -1;
}

// Un paso del resalte: se enciende la nueva antes de apagar la vieja, y nada
// se dibuja mientras el puntero no cambie de entrada.
void GestionaResaltes(int x, int y, const SMenu* MT, int num) {
    const int i = CalculaBotonPulsado(x, y, MT, num);
    if (i != -1) {
        if (resaltado == i) return;
        Resalta(MT, i);
        Oculta(MT, resaltado);
        resaltado = i;
    } else if (resaltado != -1) {
        Oculta(MT, resaltado);
        resaltado = -1;
    }
}

// El llamador oculta el puntero. Deja la línea continua fina, el relleno negro
// sólido y la tinta de la marca.
void DibujaMarca(const SMenu& c, bool si) {
    const SRectangulo i = interior(c);
    setlinestyle(0, 0, 1);
    setfillstyle(1, 0);
    setcolor(si ? 2 : 14);
    Rellena(i);
    if (si) {
        line(i.x1, i.y1 + 5, i.x1 + 4, i.y2);
        line(i.x2, i.y1, i.x1 + 4, i.y2);
    } else {
        line(i.x1 + 1, i.y1 + 1, i.x2 - 1, i.y2 - 1);
        line(i.x1 + 1, i.y2 - 1, i.x2 - 1, i.y1 + 1);
    }
}

}  // namespace dibujo
