// Un fondo propio: cielo, sol, tierra y casa; espera una tecla y termina.
// Se compila con: g++ mi_fondo.cpp $(pkg-config --cflags --libs pintolar) -o mi_fondo
#include <pintolar/arranque.h>
#include <pintolar/consola.h>
#include <pintolar/graficos.h>
#include <pintolar/mgrafico.h>

int main(int argc, char** argv) {
    IniciaPC(argc, argv, "mi_fondo", "Mi fondo");
    IniModoGrafico();
    cleardevice();
    setfillstyle(1, 1);
    bar(0, 0, 639, 299);
    setcolor(14);
    circle(520, 80, 40);
    setfillstyle(1, 14);
    floodfill(520, 80, 14);
    setfillstyle(1, 2);
    bar(0, 300, 639, 479);
    setcolor(15);
    setfillstyle(9, 4);
    bar3d(180, 220, 320, 330, 20, 1);
    getch();
    closegraph();
    return 0;
}
