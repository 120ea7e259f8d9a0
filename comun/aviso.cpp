/*
 * Shows a message on the emulated graphics screen and waits for a key. PantallaDeAviso keeps a
 * nonzero status in a shared variable only during that wait, and CumpleEstado, run at exit, ends
 * the process with it if it is still set. PreparaAvisos must be called early because atexit
 * handlers run in reverse order of registration.
 */
#include "comun/aviso.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "comun/consola.h"
#include "comun/graficos.h"
#include "comun/texto437.h"

namespace {

constexpr std::size_t COLUMNAS = 78;  // de 8 píxeles, con un margen
constexpr int ENTRE_LINEAS = 20;

int estadoalsalir = 0;  // distinto de 0 mientras se espera la tecla

void CumpleEstado() {
    if (estadoalsalir == 0) return;
    // Desde atexit no se puede volver a llamar a exit.
    std::fflush(nullptr);
    _exit(estadoalsalir);
}

// Una línea en trozos que caben, cortados en un blanco si lo hay.
void Parte(const std::string& linea437, std::vector<std::string>& trozos) {
    std::string resto = linea437;
    while (resto.size() > COLUMNAS) {
        // A blank at index 78 still counts, since the piece before it is exactly 78 characters;
        // 100 characters without blanks split into 78 and 22.
        std::size_t corte = resto.rfind(' ', COLUMNAS);
        if (corte == std::string::npos || corte == 0) corte = COLUMNAS;
        trozos.push_back(resto.substr(0, corte));
        resto.erase(0, resto[corte] == ' ' ? corte + 1 : corte);
    }
    trozos.push_back(resto);
}

}  // namespace

void PreparaAvisos() {
    static const bool apuntado = std::atexit(CumpleEstado) == 0;
    (void)apuntado;
}

int PantallaDeAviso(const std::vector<std::string>& lineas, std::string_view teclas, int estado) {
    int gdriver = DETECT, gmodo = 0;
    initgraph(&gdriver, &gmodo, "");
    if (graphresult() != 0) return -1;
    std::vector<std::string> trozos;
    for (const std::string& l : lineas) Parte(utf8_a_cp437(l), trozos);
    cleardevice();
    settextstyle(0, 0, 1);
    settextjustify(0, 1);
    setcolor(15);
    // Centres the block around row 240: three pieces start at 220 and follow at 240 and 260.
    int fila = 240 - ENTRE_LINEAS * (static_cast<int>(trozos.size()) - 1) / 2;
    for (const std::string& t : trozos) {
        outtextxy((getmaxx() + 1 - textwidth(t.c_str())) / 2, fila, t.c_str());
        fila += ENTRE_LINEAS;
    }
    estadoalsalir = estado;
    int tecla = 0;
    do {
        tecla = getch();
        // An extended key arrives as 0 plus a scan code, which is consumed here so that it isn't
        // taken for a key in teclas.
        if (tecla == 0) {
            getch();
            tecla = 0;
        }
    } while (!teclas.empty() && teclas.find(static_cast<char>(tecla)) == std::string_view::npos);
    estadoalsalir = 0;
    cleardevice();
    return tecla;
}
