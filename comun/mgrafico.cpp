// Paso a modo gráfico, o fin del programa con el motivo.
#include "comun/mgrafico.h"

#include <cstdlib>

#include "comun/consola.h"
#include "comun/graficos.h"
#include "comun/texto437.h"

void IniModoGrafico() {
    int gdriver = DETECT;
    int gmodo = 0;
    int coderr = 0;
    initgraph(&gdriver, &gmodo, "");
    coderr = graphresult();
    if (coderr == 0) return;
    cprintf("ERROR:No se pudo inicializar el modo gráfico.Motivo: %s"_cp437.c_str(), grapherrormsg(coderr));
    getch();
    std::exit(1);
}
