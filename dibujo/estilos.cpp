// Controles de estilo de la paleta: relleno, línea, profundidad y capucha.
#include <algorithm>
#include <cstdio>

#include "comun/graficos.h"
#include "comun/texto437.h"
#include "lienzo.h"

namespace dibujo {

namespace {
// La profundidad es un entero de 16 bits: los aumentos se detienen aquí.
constexpr int ProfundidadMaxima = 32767;
}  // namespace

void CambiaEstilo() {
    Sonidos();
    NoRaton();
    estilo = estilo >= 11 ? 0 : estilo + 1;
    setfillstyle(estilo, colestilo);
    Rellena(interior(TRAMA));
    std::snprintf(estado, sizeof estado, "Estilo cambiado a:%d (valor no grabado)", estilo);
    Estado();
    NoGraba(GRABA_RELLENO);
    SiRaton();
}

void CambiaColEstilo() {
    Sonidos();
    NoRaton();
    colestilo = colestilo >= 15 ? 0 : colestilo + 1;
    setfillstyle(1, colestilo);
    Rellena(interior(COLOR_TRAMA));
    setfillstyle(estilo, colestilo);
    Rellena(interior(TRAMA));
    std::snprintf(estado, sizeof estado, "Color de estilo cambiado a:%d (valor no grabado)", colestilo);
    Estado();
    NoGraba(GRABA_RELLENO);
    SiRaton();
}

// Suena dos veces: aquí y en SiGraba.
void GrabaEstilo() {
    Sonidos();
    const sentencias::Sentencia s{sentencias::Orden::SetFillStyle, {estilo, colestilo}};
    Compone(s);
    Graba();
    ComponeEco(s);
    SiGraba(GRABA_RELLENO);
    Estado();
}

// Dibuja con el puntero a la vista, como la lectura de coordenadas.
void SeleccionaProfundidad(int num) {
    Sonidos();
    setcolor(15);
    setfillstyle(1, 0);
    Rellena(interior(LECTURA_PROFUNDIDAD));
    if (num == -100)
        profundidad = 0;
    else if (num > 0)
        profundidad = std::min(profundidad + num, ProfundidadMaxima);
    else if (profundidad > 9)
        profundidad += num;
    std::snprintf(prof, sizeof prof, "%3d", profundidad);
    outtextxy(479, 460, prof);
    std::snprintf(estado, sizeof estado, "Profundidad:%d", profundidad);
    Estado();
    setfillstyle(estilo, colestilo);
    setcolor(color);
}

// La línea de estado es la única señal de la capucha.
void SeleccionaCapucha() {
    Sonidos();
    capucha = 1 - capucha;
    std::snprintf(estado, sizeof estado, "%s",
                  capucha != 0 ? "Capucha para las barras3d=SI" : "Capucha para las barras3d=NO");
    Estado();
}

void CambiaEstiloLinea() {
    Sonidos();
    NoRaton();
    NoGraba(GRABA_LINEA);
    if (estilolinea >= 3) {
        estilolinea = 0;
        ancholinea = ancholinea == 1 ? 3 : 1;
    } else {
        ++estilolinea;
    }
    setfillstyle(1, 0);
    Rellena(interior(ESTILO_LINEA));
    setlinestyle(estilolinea, 0, ancholinea);
    line(7, 445, 33, 445);
    setfillstyle(estilo, colestilo);
    static constexpr auto formato = "Estilo de línea cambiado a:%d . Ancho de línea:%d (valores no grabados)"_cp437;
    std::snprintf(estado, sizeof estado, formato.c_str(), estilolinea, ancholinea);
    Estado();
    SiRaton();
}

// Suena dos veces: aquí y en SiGraba.
void GrabaEstiloLinea() {
    Sonidos();
    const sentencias::Sentencia s{sentencias::Orden::SetLineStyle, {estilolinea, 0, ancholinea}};
    Compone(s);
    Graba();
    ComponeEco(s);
    SiGraba(GRABA_LINEA);
    Estado();
}

}  // namespace dibujo
