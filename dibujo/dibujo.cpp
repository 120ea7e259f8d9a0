// Pintolar: arranque, menú principal y despedida.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/texto437.h"
#include "ayuda.h"
#include "grabacion.h"
#include "lienzo.h"
#include "menu.h"
#include "opciones.h"
#include "teclado.h"

namespace dibujo {

namespace {

// El menú principal; las entradas vecinas comparten las filas 200, 240 y 280.
constexpr std::array<SMenu, 4> Menu{{
    {260, 160, 379, 200, "Dibujar"},
    {260, 200, 379, 240, "Ayuda"},
    {260, 240, 379, 280, "Opciones"},
    {260, 280, 379, 320, "Salir"},
}};

// Con los ajustes que deja DibujaMenu: amarillo, gótica de tamaño 2, centrado.
void Titulo() {
    outtextxy(getmaxx() / 2, 40, "Pintolar"_cp437);
}

// Una pantalla de aviso antes del menú, con líneas centradas, hasta una tecla:
// la que se pulse (Intro 13, Esc 27; 0 si era una tecla extendida).
int PantallaDeAviso(std::initializer_list<std::string> lineas) {
    IniModoGrafico();
    cleardevice();
    settextstyle(0, 0, 1);
    settextjustify(0, 1);
    setcolor(15);
    int fila = getmaxy() / 2 - 12 * static_cast<int>(lineas.size() / 2);
    for (const std::string& l : lineas) {
        outtextxy((getmaxx() + 1 - textwidth(l.c_str())) / 2, fila, l.c_str());
        fila += 24;
    }
    int tecla = getch();
    if (tecla == 0) {
        getch();
        tecla = 0;
    }
    cleardevice();
    return tecla;
}

// Abre el fichero de --grabar o --abrir (y con `abrir` lee su último dibujo).
// 0 si se sigue; si no, el estado de salida, ya dicho en pantalla y en la
// salida de errores: 5 si otro Pintolar lo tiene abierto, 2 si no se puede.
int AbreRegistro(const char* fichero, bool abrir) {
    std::string motivo;
    switch (AbreGrabacion(fichero, motivo)) {
    case AperturaGrabacion::EnUso: {
        const std::string nombre = nombre_legible(fichero);
        std::fprintf(stderr, "dibujo: %s ya está abierto en otra ventana de Pintolar\n", nombre.c_str());
        PantallaDeAviso({utf8_a_cp437(nombre + " ya está abierto en otra ventana de Pintolar."), std::string("Pulse una tecla."_cp437.c_str())});
        closegraph();
        return 5;
    }
    case AperturaGrabacion::Fallo:
        std::fprintf(stderr, "ERROR: no se pudo abrir el fichero de grabación %s: %s\n", nombre_legible(fichero).c_str(),
                     motivo.c_str());
        return 2;
    case AperturaGrabacion::Abierta: break;
    }
    if (!abrir) return 0;
    std::string error;
    if (!AbreDibujo(fichero, error)) {
        std::fprintf(stderr, "dibujo: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

// Arranque, bucle del menú principal y despedida. Devuelve el estado de salida.
int Pintolar() {
    if (IniciaRaton() == 0) {
        cprintf("%s", "ERROR:No se ha podido inicializar el ratón"_cp437.c_str());
        return 1;
    }
    NoRaton();
    IniModoGrafico();
    IniciaOpciones();
    DibujaMenu(Menu.data(), 4);
    Titulo();
    SiRaton();
    do {
        RatonPos(&x, &y);
        GestionaResaltes(x, y, Menu.data(), 4);
        if (pixelado != 0) MiraTecla();
        if (BotonPulsado(0) == 0 && pix == 0) continue;
        // La pulsación cuenta en la posición leída al principio de esta vuelta.
        pix = 0;
        op = CalculaBotonPulsado(x, y, Menu.data(), 4);
        switch (op) {
        case 0:
            ProgramaDibujo();
            NoRaton();
            cleardevice();
            setcolor(14);
            Titulo();
            DibujaMenu(Menu.data(), 4);
            SiRaton();
            break;
        case 1:
            MuestraAyuda("Ayuda.dat");
            DibujaMenu(Menu.data(), 4);
            Titulo();
            Resalta(Menu.data(), 1);
            SiRaton();
            break;
        case 2:
            PantallaOpciones();
            NoRaton();
            cleardevice();
            DibujaMenu(Menu.data(), 4);
            Titulo();
            SiRaton();
            break;
        default:
            break;
        }
    } while (op != 3);
    closegraph();
    if (opc != nullptr) {
        std::fclose(opc);
        opc = nullptr;
    }
    cprintf("%s", "¡Gracias por usar Pintolar ver 1.0!\nHecho por el equipo de Pintolar"_cp437.c_str());
    return 0;
}

}  // namespace dibujo

int main(int argc, char** argv) {
    // Antes que el final del PC: así corre después, con el terminal ya devuelto.
    std::atexit(dibujo::TerminaGrabacion);
    std::string ficherograbar;
    std::string ficheroabrir;
    const std::array<OpcionPrograma, 2> opciones{{
        {"--grabar", "FICHERO", "guarda en FICHERO las sentencias de cada dibujo", &ficherograbar},
        {"--abrir", "FICHERO", "sigue el último dibujo de FICHERO y graba en él (--grabar FICHERO)", &ficheroabrir},
    }};
    IniciaPC(argc, argv, "dibujo", "Pintolar", opciones);
    if (!ficheroabrir.empty()) {
        if (!ficherograbar.empty() && ficherograbar != ficheroabrir) {
            std::fprintf(stderr, "dibujo: --abrir ya graba en su fichero: no va con --grabar %s\n",
                         ficherograbar.c_str());
            return 2;
        }
        ficherograbar = ficheroabrir;
    }
    if (!ficherograbar.empty())
        if (const int estado = dibujo::AbreRegistro(ficherograbar.c_str(), !ficheroabrir.empty()); estado != 0)
            return estado;
    return dibujo::Pintolar();
}
