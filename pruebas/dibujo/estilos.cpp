// Controles de estilo: ciclos de trama, color de trama y línea con sus marcas
// de grabado, reglas de la profundidad y la capucha.
#include <gtest/gtest.h>

#include <cstdio>

#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

// Each list pairs pixels that must be lit with one that must stay black. That black pixel is lit
// in the other glyph (366,459 is green in MARCA_19), so neither list can pass on the other's
// drawing. The lists for cell 30 are these moved by (-330,-13).
const std::vector<Pixel> ASPA_19{{367, 455, AMARILLO}, {373, 462, AMARILLO}, {366, 459, NEGRO}};
const std::vector<Pixel> MARCA_19{{366, 459, VERDE}, {370, 463, VERDE}, {374, 454, VERDE}, {367, 455, NEGRO}};
const std::vector<Pixel> ASPA_30{{37, 442, AMARILLO}, {43, 449, AMARILLO}, {36, 446, NEGRO}};
const std::vector<Pixel> MARCA_30{{36, 446, VERDE}, {40, 450, VERDE}, {44, 441, VERDE}, {37, 442, NEGRO}};

// The first list is taken by value, so the shared constants stay unchanged when pixels are added
// for one step.
std::vector<Pixel> mas(std::vector<Pixel> a, const std::vector<Pixel>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string linea_cambiada(int estilo, int ancho) {
    char t[100];
    std::snprintf(t, sizeof t, "Estilo de línea cambiado a:%d . Ancho de línea:%d (valores no grabados)", estilo,
                  ancho);
    return t;
}

TEST(Estilos, LaLineaRecorreOchoCombinacionesYSuMarcaSigueALosClics) {
    Dibujo d;
    std::vector<Paso> pasos;
    // The style advances modulo 4 and the width switches between 1 and 3 each time it wraps, so
    // the eighth click returns to the starting pair (0,1).
    const int ciclo[8][2] = {{1, 1}, {2, 1}, {3, 1}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 1}};
    for (int k = 0; k < 8; ++k) {
        pasos.push_back({clic(ESTILO_LINEA), linea_cambiada(ciclo[k][0], ciclo[k][1]), ASPA_30});
        // Saving at (1,3) turns the cross into the green mark, and the next click must bring the
        // cross back.
        if (k == 4)
            pasos.push_back({clic(GRABA_LINEA), "Grabado:setlinestyle(1,0,3);-->Estilo de línea:1.Ancho:3", MARCA_30});
    }
    // La muestra de línea: continua y gruesa en (0,3), fina en (0,1).
    pasos[3].pixeles = mas(pasos[3].pixeles, {{20, 444, BLANCO}, {20, 446, BLANCO}});
    // The save step sits at index 5, so the click for k = 7 is at index 8, not 7.
    pasos[8].pixeles = mas(pasos[8].pixeles, {{20, 444, NEGRO}, {20, 445, BLANCO}, {20, 446, NEGRO}});
    comprueba_pasos(d, pasos);
    EXPECT_EQ(d.grabado(), "") << "una visita sin figuras no deja bloque";
    EXPECT_EQ(d.tonos(), 1 + 8 + 2);
}

// Pattern 0 leaves the sample at (330,458) black even with colour 4. Twelve clicks from pattern 1
// return to 1, and colour goes 4 + 11 = 15, then wraps to 0.
TEST(Estilos, TramaYColorDeTramaDanLaVueltaYLaMarcaSigueALosClics) {
    Dibujo d;
    std::vector<Paso> pasos{
        {veces(4, clic(COLOR_TRAMA)), "Color de estilo cambiado a:4 (valor no grabado)",
         mas(ASPA_19, {{360, 458, 4}, {330, 458, NEGRO}})},
        {clic(TRAMA), "Estilo cambiado a:1 (valor no grabado)", mas(ASPA_19, {{330, 458, 4}})},
        {clic(GRABA_RELLENO), "Grabado:setfillstyle(1,4);-->Estilo:1. Color de estilo:4", MARCA_19},
        // Doce clics vuelven a la trama grabada, pero la marca es ya un aspa.
        {veces(12, clic(TRAMA)), "Estilo cambiado a:1 (valor no grabado)", ASPA_19},
        {veces(11, clic(COLOR_TRAMA)), "Color de estilo cambiado a:15 (valor no grabado)",
         {{360, 458, BLANCO}, {330, 458, BLANCO}}},
        {clic(COLOR_TRAMA), "Color de estilo cambiado a:0 (valor no grabado)", {{360, 458, NEGRO}, {330, 458, NEGRO}}},
    };
    comprueba_pasos(d, pasos);
    EXPECT_EQ(d.grabado(), "") << "una visita sin figuras no deja bloque";
}

TEST(Estilos, ProfundidadYCapucha) {
    struct Caso {
        std::string guion;
        int profundidad;
    };
    // The cases share one session, so order matters: depth starts at 15, and subtracting 10 from 0
    // stays at 0.
    const Caso casos[] = {
        {clic(MENOS10), 5},  {clic(MAS10), 15},  {clic(MENOS10), 5},  {veces(5, clic(MAS1)), 10},
        {clic(MENOS10), 0},  {clic(MENOS10), 0}, {clic(MAS10), 10},   {clic(A_CERO), 0},
        {clic(MAS1), 1},
    };
    Dibujo d;
    std::vector<Paso> pasos;
    for (const Caso& c : casos) pasos.push_back({c.guion, "Profundidad:" + std::to_string(c.profundidad)});
    pasos.push_back({clic(CAPUCHA), "Capucha para las barras3d=NO"});
    pasos.push_back({clic(CAPUCHA), "Capucha para las barras3d=SI"});
    // The hood starts on, so three clicks leave it off. With the last depth of 1, this gives the
    // final arguments 1,0 of bar3d.
    pasos.push_back({clic(CAPUCHA), "Capucha para las barras3d=NO"});
    pasos.push_back({clic(BARRA3D) + clic(100, 100) + clic(200, 200), "Grabado:bar3d(100,100,200,200,1,0);"});
    comprueba_pasos(d, pasos);
    // The cases were pushed first, one step each, so index i also names the capture.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        char lectura[8];
        // Padding to three characters also checks that no digit of a longer earlier value remains.
        std::snprintf(lectura, sizeof lectura, "%3d", casos[i].profundidad);
        EXPECT_EQ(lee_texto(d.captura("paso" + std::to_string(i) + ".png"), 479, 460, 3), lectura) << "paso " << i;
    }
    EXPECT_EQ(d.grabado(),
              "\tcleardevice();\n\tsetcolor(15);\n\tsetfillstyle(0,0);\n\tsetlinestyle(0,0,1);\n"
              "\tbar3d(100,100,200,200,1,0);\n");
}

// Los aumentos se detienen en el mayor entero de 16 bits.
TEST(Estilos, LaProfundidadNoPasaDe32767) {
    // From 15, the 3276th click would reach 32775, so it already stops at 32767; subtracting 10
    // then starts from that limit.
    Dibujo d;
    comprueba_pasos(d, {
                           {veces(3277, clic(MAS10)), "Profundidad:32767"},
                           {clic(MAS1), "Profundidad:32767"},
                           {clic(MENOS10), "Profundidad:32757"},
                       });
    // La lectura pasa de su celda sobre los botones; sus tres primeras cifras.
    EXPECT_EQ(lee_texto(d.captura("paso1.png"), 479, 460, 3), "327");
}

}  // namespace
}  // namespace pruebas::lienzo
