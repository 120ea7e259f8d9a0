// Pantalla de dibujo: estado de dibujo, paleta, controles de estilo y herramientas.
#pragma once

#include <string>
#include <type_traits>

#include "comun/mouse.h"
#include "comun/registro.h"
#include "comun/sentencias.h"
#include "historial.h"
#include "opciones.h"
#include "paleta.h"
#include "teclado.h"

namespace dibujo {

// ---- Estado de dibujo: dura todo el programa y se conserva entre visitas ----

// Ajustes elegidos en la paleta.
inline int color = 15;              // color de dibujo; su celda es la enmarcada en la paleta
inline int estilo = 0;              // trama de relleno de las barras, 0 a 11
inline int colestilo = 0;           // color de relleno de las barras, 0 a 15
inline int estilograbado = 0;       // 1 si la trama y su color están grabados (celda GRABA_RELLENO)
inline int profundidad = 5;         // fondo de las barras 3D; de 0 a 32767
inline int capucha = 1;             // 1 dibuja la tapa de las barras 3D
inline int estilolinea = 0;         // estilo de línea, 0 a 3
inline int ancholinea = 1;          // grosor de línea, 1 o 3
inline int estilolineagrabado = 0;  // 1 si estilo y grosor de línea están grabados (celda GRABA_LINEA)
inline int coordenadas = 0;         // 1 mientras se muestran las coordenadas (celda COORDENADAS)

// Variables de trabajo de la lectura de coordenadas y de las herramientas.
inline int antx = 0, anty = 0;      // posición mostrada por última vez en la celda COORDENADAS
inline int rectx1 = 0, recty1 = 0;  // primer punto: esquina o centro
inline int rectx2 = 0, recty2 = 0;  // segunda esquina de barras y rectángulos
inline int posx = 0, posy = 0;      // extremo de la goma en pantalla, para borrarla
inline int radio = 5;               // radio calculado desde el centro hasta el puntero
inline int angul = 0;               // ángulo en grados del centro al puntero
inline int angx = 0, angy = 0;      // puntero en la última lectura de ángulo; no se comparte
                                    // con la goma, que lee el puntero por su cuenta
inline int derecho = 0;             // pulsaciones del botón derecho en la herramienta de píxeles
inline int bucle = 0;               // contador de las muestras de color de la paleta
inline int angini = 0, radini = 0;  // ángulo inicial y radio horizontal de la elipse
inline int angfin = 0, radfin = 0;  // ángulo final y radio vertical de la elipse

// Textos compuestos.
inline char paragrabar[100] = "";   // sentencia de la última acción hasta que Graba la vacía
inline char estado[80] = "";        // texto de la línea de estado
inline char coord[9] = "";          // lectura de coordenadas "%3d:%3d"
inline char prof[7] = "";           // lectura de profundidad "%3d"

// La sentencia de la última acción como valor: de ella salen el texto de
// `paragrabar`, lo que se añade al registro, el eco y el paso de deshacer.
inline sentencias::Sentencia compuesta{};

// ---- Servicios comunes ----

// Muestra `estado` en la línea de estado, al pie de la pantalla.
void Estado();
// El clic del altavoz, si el sonido está activado.
void Sonidos();
// Escribe la posición del puntero en la celda COORDENADAS cuando ha cambiado.
void DibujaCoordenadas();
// Compone la sentencia de una acción: `compuesta` y su texto en `paragrabar`.
void Compone(const sentencias::Sentencia& s);
// Punto de confirmación de la sentencia compuesta: la apunta para deshacer,
// la añade al fichero de --grabar si lo hay y vacía `paragrabar`.
void Graba();
// Compone en `estado` el eco "Grabado:" de la sentencia.
void ComponeEco(const sentencias::Sentencia& s);
// Compone en `estado` el texto "Ultimo:" con que acaba la herramienta de píxeles.
void ComponeUltimo(const sentencias::Sentencia& s);
// La figura con los ajustes en vigor, como se dibuja ahora.
STrazo TrazoDe(const sentencias::Sentencia& s);
// Si la figura entra en la franja de la paleta y hay que volver a dibujarla;
// en un relleno, también si cambió la franja (`franja`).
bool TocaPaleta(const sentencias::Sentencia& s, bool franja);
// Los pasos finales de toda figura: se dibuja sobre el dibujo de la visita,
// se compone y se graba, su eco va a la línea de estado y, si entró en la
// franja de la paleta, la paleta se dibuja otra vez.
void AcabaFigura(const sentencias::Sentencia& s);

// Ctrl+Z y Ctrl+Y sólo hacen algo donde se espera un clic en la paleta o el
// píxel siguiente; en las demás esperas se pierden.
enum class Peticiones { SePierden, SeAtienden };
// Lee como mucho una petición del anfitrión y, si se atienden, deshace o rehace.
void MiraPeticion(Peticiones peticiones);

// Dónde corre el paso de una espera respecto a la lectura de coordenadas.
enum class Lugar { AntesDeCoordenadas, TrasCoordenadas };

// Espera un punto: pulsación izquierda, o Intro con el pixelado. En cada
// vuelta lee una tecla (con el pixelado) y una petición del anfitrión, corre
// el paso del llamador y la lectura de coordenadas en el orden que pide
// `lugar`. Un paso que devuelve true termina la espera en el acto (el botón
// derecho de los píxeles).
template <typename Paso>
void EsperaPunto(Paso paso, Lugar lugar = Lugar::AntesDeCoordenadas, Peticiones peticiones = Peticiones::SePierden) {
    const auto corre = [&paso] {
        if constexpr (std::is_void_v<std::invoke_result_t<Paso&>>) {
            paso();
            return false;
        } else {
            return static_cast<bool>(paso());
        }
    };
    while (BotonPulsado(0) == 0 && pix == 0) {
        if (pixelado != 0) MiraTecla();
        MiraPeticion(peticiones);
        if (lugar == Lugar::AntesDeCoordenadas && corre()) break;
        if (coordenadas != 0) DibujaCoordenadas();
        if (lugar == Lugar::TrasCoordenadas && corre()) break;
    }
    pix = 0;
}
inline void EsperaPunto() {
    EsperaPunto([] {});
}

// ---- Pantalla y paleta ----

// La pantalla de dibujo; vuelve cuando se pulsa "Salir" en la paleta.
void ProgramaDibujo();
// Dibuja la paleta entera desde el estado; el llamador oculta el puntero.
void DibujaMenuDibujo();
// Hace de `col` el color de dibujo, graba setcolor y mueve el marco.
void SeleccionaColor(int col);
// No pide nada: la pantalla se abre siempre.
int PideDatos();
// Acción de "Salir": la decide el bucle de la paleta.
void Salir();
// Aspa amarilla en la celda GRABA_RELLENO o GRABA_LINEA: ajustes sin grabar.
void NoGraba(int a);
// Marca verde en la celda GRABA_RELLENO o GRABA_LINEA: ajustes grabados.
void SiGraba(int a);

// --abrir: lee el fichero en flujo (si falta, vacío) y apunta dónde empieza
// su último bloque, para redibujarlo y seguirlo en la primera visita. Si no se
// puede leer o está mal escrito, lo dice, y el motivo (con la línea y la
// columna) en `error`.
Recorrido AbreDibujo(const char* fichero, std::string& error);

// ---- Controles de estilo ----

void CambiaEstilo();
void CambiaColEstilo();
void GrabaEstilo();
// `num` 1, 10, -10, o -100 para volver a 0.
void SeleccionaProfundidad(int num);
void SeleccionaCapucha();
void CambiaEstiloLinea();
void GrabaEstiloLinea();

// ---- Herramientas ----

// Una vuelta de la goma rectangular con esquina fija (a, b).
void DibujaRectanguloFalso(int a, int b);
void DibujaBarra2D();
void DibujaBarra3D();
void DibujaRectangulo();
// Una vuelta de la línea de radio y su lectura, con centro (rectx1, recty1).
void CalculaRadio();
// Una vuelta del ángulo y el radio con centro (posicx, posicy).
void CalculaAngulo(int posicx, int posicy);
// Una vuelta de la goma lineal desde (px, py) hasta el puntero.
void DibujaLinea(int px, int py);
void DibujaCirculo();
void DibujaPixel();
void DibujaElipse();
// «rellena»: floodfill en el punto, con la trama y el color de relleno, hasta
// el borde del color de dibujo.
void DibujaRelleno();

}  // namespace dibujo
