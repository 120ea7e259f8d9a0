// Apoyo de las pruebas de la pantalla de dibujo: sesiones que entran en
// "Dibujar" con --grabar y --registro-sonido, lectura de los textos de la
// fuente 8x8 en las capturas y reproducción de las sentencias grabadas.
#pragma once

#include <string>
#include <vector>

#include "apoyo/sesion.h"
#include "dibujo/paleta.h"

namespace pruebas::lienzo {

// Las celdas de la paleta, por los nombres del programa.
using enum dibujo::Celda;

struct Rect {
    int x1, y1, x2, y2;
};
// Rectángulo de una celda de la paleta (borde incluido).
Rect celda(int n);
// "clic X Y" en el centro de la celda.
std::string clic(int n);
// "clic X Y" en un punto.
std::string clic(int x, int y);
// La misma línea repetida.
std::string veces(int n, const std::string& linea);

// Contenido de "opciones.dat".
struct Opciones {
    int sonidos = 1;
    int frecuencia = 440;
    int pixelado = 1;
    int senalizarcentro = 0;
};

// Una sesión de dibujo: arranca, pulsa "Dibujar", sigue el guion dado y termina
// con "fin". Las sentencias van a grabado.txt y los tonos a tonos.txt.
class Dibujo {
public:
    explicit Dibujo(Opciones o = {});
    // `previo` va antes del clic en "Dibujar".
    Resultado corre(const std::string& guion, const std::string& previo = "");
    std::string grabado() const { return s_.lee("grabado.txt"); }
    int tonos() const;  // líneas de tonos.txt
    Captura captura(const std::string& nombre) const { return s_.captura(nombre); }
    Sesion& sesion() { return s_; }

private:
    Sesion s_;
};

// Texto en la fuente 8x8, justificado a la izquierda desde x y centrado en la
// fila yc, leído carácter a carácter en la tinta dada; UTF-8, sin blancos finales.
std::string lee_texto(const Captura& c, int x, int yc, int caracteres, int tinta = BLANCO);
// La línea de estado.
std::string estado(const Captura& c);

// La pantalla que dibujan las sentencias grabadas, leídas y reproducidas por
// el programa (como fondo) desde el estado de initgraph; un registro mal
// escrito es un fallo de la prueba.
Captura reproduce(const std::string& grabado);
// Píxeles distintos entre dos capturas en las filas y1 a y2.
int diferencias(const Captura& a, const Captura& b, int y1, int y2);

// Pasos de una sesión: tras cada uno se captura la pantalla y se miran la
// línea de estado y unos píxeles.
struct Pixel {
    int x, y, color;
};
struct Paso {
    std::string guion;
    std::string estado;             // línea de estado esperada; vacío si no se mira
    std::vector<Pixel> pixeles{};
};
// Corre los pasos en una sesión de `d` y comprueba cada captura; devuelve el
// resultado de la sesión.
Resultado comprueba_pasos(Dibujo& d, const std::vector<Paso>& pasos);

}  // namespace pruebas::lienzo
