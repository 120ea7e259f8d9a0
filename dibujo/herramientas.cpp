// Herramientas de dibujo: barras, barras 3D, rectángulos, círculos, píxeles, elipses y relleno.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "comun/graficos.h"
#include "lienzo.h"

namespace dibujo {

namespace {

using sentencias::Orden;

void PonEstado(const char* texto) {
    std::snprintf(estado, sizeof estado, "%s", texto);
    Estado();
}

// Parte entera de la distancia entre dos puntos de la pantalla.
int Distancia(int dx, int dy) {
    const long cx = std::labs(static_cast<long>(dx));
    const long cy = std::labs(static_cast<long>(dy));
    return static_cast<int>(std::sqrt(static_cast<double>(cx * cx + cy * cy)));
}

// Dirección verdadera de un desplazamiento de pantalla (y hacia abajo), en
// grados enteros redondeados al más próximo, 0 a 359, contra reloj desde la
// derecha y 90 hacia arriba.
int Direccion(int dx, int dy) {
    const double grados = std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    const int a = static_cast<int>(std::lround(grados));
    return (a % 360 + 360) % 360;
}


// ---- Herramientas rectangulares ----

// Pasos comunes: pide las dos esquinas con la goma entre ellas. El rectángulo
// suena una vez más antes de la segunda espera.
void PideEsquinas(bool clicantesdesegunda) {
    Sonidos();
    PonEstado("Introduzca las posiciones x1,y1");
    EsperaPunto();
    Sonidos();
    RatonPos(&rectx1, &recty1);
    posx = rectx1;
    posy = recty1;
    PonEstado("Introduzca las posiciones x2,y2");
    if (clicantesdesegunda) Sonidos();
    EsperaPunto([] { DibujaRectanguloFalso(rectx1, recty1); });
    Sonidos();
}

// Borra la goma donde se dibujó por última vez, aunque el puntero se haya
// movido después; deja el puntero oculto. La primera vuelta de la goma borró
// el rectángulo degenerado de la esquina fija, que nunca se dibujó, y dejó
// ese píxel invertido: se invierte otra vez, porque con una línea punteada o
// discontinua la figura final puede no cubrirlo.
void QuitaGomaRectangular() {
    setwritemode(1);
    setlinestyle(0, 0, 1);
    NoRaton();
    rectangle(rectx1, recty1, posx, posy);
    rectangle(rectx1, recty1, rectx1, recty1);
    setlinestyle(estilolinea, 0, ancholinea);
    setwritemode(0);
}

}  // namespace

// La goma es siempre continua y fina, en el color de dibujo con o exclusivo.
void DibujaRectanguloFalso(int a, int b) {
    setwritemode(1);
    setlinestyle(0, 0, 1);
    RatonPos(&x, &y);
    if (x != posx || y != posy) {
        NoRaton();
        rectangle(a, b, posx, posy);
        posx = x;
        posy = y;
        rectangle(a, b, posx, posy);
        SiRaton();
    }
    setlinestyle(estilolinea, 0, ancholinea);
    setwritemode(0);
}

// La goma se borra también bajo la barra: lo que queda en el área de dibujo
// es sólo la figura, tal como la reproduce su sentencia.
void DibujaBarra2D() {
    PideEsquinas(false);
    RatonPos(&rectx2, &recty2);
    QuitaGomaRectangular();
    AcabaFigura({Orden::Bar, {rectx1, recty1, rectx2, recty2}});
    SiRaton();
}

void DibujaBarra3D() {
    PideEsquinas(false);
    QuitaGomaRectangular();
    RatonPos(&rectx2, &recty2);
    AcabaFigura({Orden::Bar3d, {rectx1, recty1, rectx2, recty2, profundidad, capucha}});
    SiRaton();
}

void DibujaRectangulo() {
    PideEsquinas(true);
    QuitaGomaRectangular();
    RatonPos(&rectx2, &recty2);
    setlinestyle(estilolinea, 0, ancholinea);
    AcabaFigura({Orden::Rectangle, {rectx1, recty1, rectx2, recty2}});
    SiRaton();
}

// ---- Círculo ----

// La línea de radio es blanca con o exclusivo, del puntero al centro; deja el
// modo o exclusivo, que DibujaCirculo devuelve a copia.
void CalculaRadio() {
    RatonPos(&x, &y);
    if (x == posx && y == posy) return;
    NoRaton();
    setwritemode(1);
    setcolor(15);
    line(posx, posy, rectx1, recty1);
    posx = x;
    posy = y;
    line(posx, posy, rectx1, recty1);
    radio = Distancia(x - rectx1, y - recty1);
    std::snprintf(estado, sizeof estado, "Radio=%d", radio);
    Estado();
    setcolor(color);
    SiRaton();
}

// Cada línea de radio se dibuja dos veces salvo la que une el centro consigo
// mismo, que deja invertido el píxel del centro: se invierte otra vez, y la
// marca de senalizarcentro la pone la figura, que la lleva su trazo para
// volver a dibujarla igual.
void DibujaCirculo() {
    Sonidos();
    PonEstado("Introduzca las posiciones x1,y1");
    EsperaPunto();
    Sonidos();
    RatonPos(&rectx1, &recty1);
    posx = rectx1;
    posy = recty1;
    PonEstado("Defina el radio");
    EsperaPunto([] { CalculaRadio(); });
    NoRaton();
    setwritemode(1);
    setcolor(15);
    line(posx, posy, rectx1, recty1);
    line(rectx1, recty1, rectx1, recty1);
    setcolor(color);
    setwritemode(0);
    AcabaFigura({Orden::Circle, {rectx1, recty1, radio}});
    SiRaton();
}

// ---- Píxeles ----

// Un píxel por pulsación izquierda hasta que llega una del botón derecho,
// aunque se hiciera antes de entrar: nadie más pregunta por ese botón.
void DibujaPixel() {
    Sonidos();
    PonEstado("Introduzca las posiciones x1,y1.Boton derecho=salir");
    derecho = 0;
    for (;;) {
        EsperaPunto(
            [] {
                if (BotonPulsado(1) == 0) return false;
                ++derecho;
                return true;
            },
            Lugar::TrasCoordenadas, Peticiones::SeAtienden);
        Sonidos();
        if (derecho != 0) break;
        RatonPos(&rectx1, &recty1);
        AcabaFigura({Orden::PutPixel, {rectx1, recty1, color}});
    }
    ComponeUltimo({Orden::PutPixel, {rectx1, recty1, color}});
    Estado();
}

// ---- Elipse ----

// Va justo antes de DibujaLinea, que vuelve a leer el puntero. Compara con su
// propia última lectura y no con la goma: si el puntero se mueve entre las dos
// lecturas de una vuelta, la goma lo sigue y la lectura también a la vuelta
// siguiente, en vez de quedarse atrás con el ángulo que se va a grabar.
void CalculaAngulo(int posicx, int posicy) {
    RatonPos(&x, &y);
    if (x == angx && y == angy) return;
    angx = x;
    angy = y;
    x -= posicx;
    y -= posicy;
    if (y == 0)
        angul = x > 0 ? 0 : 180;
    else if (x == 0)
        angul = y < 0 ? 90 : 270;
    else
        angul = Direccion(x, y);
    radio = Distancia(x, y);
    std::snprintf(estado, sizeof estado, "Angulo:%d.Radio:%d", angul, radio);
    Estado();
}

// En el color de dibujo y con el estilo de línea en curso, a diferencia de
// la línea de radio del círculo.
void DibujaLinea(int px, int py) {
    RatonPos(&x, &y);
    if (x == posx && y == posy) return;
    setwritemode(1);
    NoRaton();
    line(px, py, posx, posy);
    posx = x;
    posy = y;
    line(px, py, posx, posy);
    SiRaton();
    setwritemode(0);
}

namespace {

// Una espera de la elipse: ángulo, radio y goma desde el centro; al terminar
// borra la última goma. Con las dos esperas el píxel del centro, invertido por
// la primera goma de cada una, vuelve a su color.
void PideAngulo() {
    EsperaPunto(
        [] {
            CalculaAngulo(rectx1, recty1);
            DibujaLinea(rectx1, recty1);
        },
        Lugar::TrasCoordenadas);
    Sonidos();
    setwritemode(1);
    NoRaton();
    line(rectx1, recty1, posx, posy);
    SiRaton();
    setwritemode(0);
}

}  // namespace

// Centro, ángulo inicial con el radio horizontal y ángulo final con el radio
// vertical; el arco va contra reloj del inicial al final, y con los dos
// ángulos iguales es la elipse cerrada.
void DibujaElipse() {
    PonEstado("Introduzca las posiciones x1,y1");
    Sonidos();
    EsperaPunto();
    RatonPos(&rectx1, &recty1);
    angx = posx = rectx1;
    angy = posy = recty1;
    PonEstado("Angulo inicial");
    PideAngulo();
    angini = angul;
    radini = radio;
    PonEstado("Angulo final");
    // La goma vuelve a salir del centro, pero la lectura sólo cambia cuando el
    // puntero se mueve de donde se leyó el ángulo inicial.
    posx = rectx1;
    posy = recty1;
    PideAngulo();
    angfin = angul;
    radfin = radio;
    if (angfin == angini) {  // los dos ángulos iguales: la elipse entera
        angini = 0;
        angfin = 360;
    }
    AcabaFigura({Orden::Ellipse, {rectx1, recty1, angini, angfin, radini, radfin}});
}

// ---- Relleno ----

// Como una barra: la trama y el color de relleno en vigor, y suena al
// empezar y con el punto. Si el relleno llega a la franja de la paleta, la
// paleta se dibuja otra vez, igual que cuando el punto cae en ella.
void DibujaRelleno() {
    Sonidos();
    PonEstado("Introduzca el punto a rellenar");
    EsperaPunto();
    Sonidos();
    RatonPos(&rectx1, &recty1);
    AcabaFigura({Orden::FloodFill, {rectx1, recty1, color}});
}

}  // namespace dibujo
