// La paleta de la pantalla de dibujo: sus celdas por número y por nombre, y
// la franja de la pantalla que deja para dibujar.
#pragma once

#include <array>

#include "menu.h"

namespace dibujo {

// Celdas de la paleta; de la 0 a la 15, los colores.
enum Celda {
    SALIR = 16, TRAMA = 17, COLOR_TRAMA = 18, GRABA_RELLENO = 19, BARRA = 20, BARRA3D = 21,
    LECTURA_PROFUNDIDAD = 22, MAS1 = 23, MAS10 = 24, MENOS10 = 25, A_CERO = 26, CAPUCHA = 27,
    COORDENADAS = 28, ESTILO_LINEA = 29, GRABA_LINEA = 30, RECTANGULO = 31, CIRCULO = 32,
    ELIPSE = 33, RELLENA = 34, PIXEL = 35,
};

inline constexpr int ULTIMO_COLOR = 15;  // la celda del último color
inline constexpr int CELDAS = 36;

// Última fila del área de dibujo: de la 440 a la 479 están la paleta y la
// línea de estado.
inline constexpr int ULTIMA_FILA_DIBUJO = 439;

// Celdas de la paleta; los rótulos los dibuja DibujaMenuDibujo.
inline constexpr std::array<SMenu, CELDAS> MenuDibujo{{
    {5, 453, 15, 464, ""},    {20, 453, 30, 464, ""},   {35, 453, 45, 464, ""},
    {50, 453, 60, 464, ""},   {65, 453, 75, 464, ""},   {80, 453, 90, 464, ""},
    {95, 453, 105, 464, ""},  {110, 453, 120, 464, ""}, {125, 453, 135, 464, ""},
    {140, 453, 150, 464, ""}, {155, 453, 165, 464, ""}, {170, 453, 180, 464, ""},
    {185, 453, 195, 464, ""}, {200, 453, 210, 464, ""}, {215, 453, 225, 464, ""},
    {230, 453, 240, 464, ""},                                // 0 a 15: colores
    {596, 453, 639, 464, ""},                                // SALIR
    {305, 453, 355, 464, ""},                                // TRAMA
    {355, 453, 365, 464, ""},                                // COLOR_TRAMA
    {365, 453, 375, 464, ""},                                // GRABA_RELLENO
    {375, 453, 418, 464, ""},                                // BARRA
    {418, 453, 477, 464, ""},                                // BARRA3D
    {477, 453, 504, 464, ""},                                // LECTURA_PROFUNDIDAD
    {504, 453, 514, 459, ""},                                // MAS1
    {514, 453, 524, 459, ""},                                // MAS10
    {504, 459, 514, 464, ""},                                // MENOS10
    {514, 459, 524, 464, ""},                                // A_CERO
    {524, 453, 530, 464, ""},                                // CAPUCHA
    {533, 453, 591, 464, ""},                                // COORDENADAS
    {5, 440, 35, 451, ""},                                   // ESTILO_LINEA
    {35, 440, 45, 451, ""},                                  // GRABA_LINEA
    {50, 440, 133, 451, ""},                                 // RECTANGULO
    {138, 440, 197, 451, ""},                                // CIRCULO
    {202, 440, 253, 451, ""},                                // ELIPSE
    {253, 440, 312, 451, ""},                                // RELLENA
    {317, 440, 360, 451, ""},                                // PIXEL
}};

// Interior de una celda de la paleta.
constexpr SRectangulo interior(Celda c) { return interior(MenuDibujo[c]); }

}  // namespace dibujo
