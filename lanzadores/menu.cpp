// El menú de los lanzadores, su arranque y la apertura de su ayuda.
#include "lanzadores/menu.h"

#include <cstdlib>

#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"

namespace lanzadores {

int x = 0, y = 0;

namespace {

// Zonas sensibles de las entradas: límites fijos, estrictos (el marco y las
// filas 230 y 260 no son de ninguna), no calculados de datmenu; coinciden
// píxel a píxel con las bandas iluminadas.
struct Zona {
    int x1, y1, x2, y2;
};
constexpr std::array<Zona, 3> zonas{{
    {250, 200, 400, 230},
    {250, 230, 400, 260},
    {250, 260, 400, 290},
}};
constexpr int NINGUNA = 3;  // ninguna entrada bajo el puntero o iluminada

// Entrada cuya zona contiene el punto, o NINGUNA.
int EntradaEn(int px, int py) {
    for (int k = 0; k < 3; ++k) {
        const Zona& z = zonas[static_cast<std::size_t>(k)];
        if (px > z.x1 && px < z.x2 && py > z.y1 && py < z.y2) return k;
    }
    return NINGUNA;
}

// Dibuja la banda de la entrada c con el relleno dado y su leyenda encima;
// deja ese relleno en vigor.
void Banda(const elemento* dm, int c, int relleno) {
    setfillstyle(1, relleno);
    bar(dm[c].x - 9, dm[c].y + 1, dm[c].x + 139, dm[c].y + 29);
    outtextxy(dm[c].x, dm[c].y, dm[c].opcion.data());
}

// Ilumina la entrada c en gris claro.
void Encender(const elemento* dm, int c) { Banda(dm, c, 7); }

// Apaga la entrada c (fondo negro).
void Apagar(const elemento* dm, int c) { Banda(dm, c, 0); }

}  // namespace

std::FILE* AbreAyuda() {
    // Sólo se lee: un fichero de sólo lectura también se muestra.
    std::FILE* fl = dosfopen(RutaDeDato("AYUDA.HLP").c_str(), "rt");
    // Recién abierto ya está al principio: el fseek no mueve nada; es el paso
    // del programa de siempre, y se deja para que lo siga siendo.
    if (fl) std::fseek(fl, 0, SEEK_SET);
    return fl;
}

int IniciaRatonYGrafico() {
    const int existeraton = IniciaRaton();
    // Sin modo gráfico el programa acaba aquí, antes de mirar el ratón.
    IniModoGrafico();
    if (existeraton != 0) return existeraton;
    cprintf("%s", "No hay ratón detectado"_cp437.c_str());
    std::exit(1);
}

// La entrada a la que llega el puntero se ilumina en el sondeo siguiente; al
// salir de todas se apaga en el mismo sondeo.
int Menu(const elemento* dm, Cursor cursor) {
    int encendido = NINGUNA;  // entrada hallada bajo el puntero en el último sondeo
    int anterior = NINGUNA;   // entrada dibujada iluminada
    int pulsacion = NINGUNA;  // entrada bajo el puntero al ver la pulsación

    if (cursor == Cursor::OcultoAlDibujar) NoRaton();
    cleardevice();
    setcolor(4);
    rectangle(250, 200, 400, 290);
    setcolor(14);
    settextstyle(4, 0, 3);
    for (int i = 0; i < 3; ++i) outtextxy(dm[i].x, dm[i].y, dm[i].opcion.data());
    if (cursor == Cursor::ALaVista) SiRaton();

    for (;;) {
        // Deshace también una ocultación que haya dejado otra pantalla.
        if (cursor == Cursor::OcultoAlDibujar) SiRaton();
        RatonPos(&x, &y);
        if (encendido < NINGUNA && encendido != anterior) {
            NoRaton();
            if (anterior < NINGUNA) Apagar(dm, anterior);
            Encender(dm, encendido);
            anterior = encendido;
            SiRaton();
        }
        const int bajo = EntradaEn(x, y);
        if (bajo < NINGUNA) {
            encendido = bajo;
        } else {
            if (encendido < NINGUNA && anterior < NINGUNA) {
                NoRaton();
                Apagar(dm, anterior);
                SiRaton();
            }
            encendido = NINGUNA;
            anterior = NINGUNA;
        }
        if (BotonPulsado(0) == 1) {
            pulsacion = EntradaEn(x, y);
            if (pulsacion < NINGUNA) return pulsacion;
        }
    }
}

}  // namespace lanzadores
