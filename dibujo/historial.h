// El dibujo de una visita a la pantalla de dibujo y sus pasos, para deshacer
// y rehacer. El dibujo es lo que sus sentencias dibujan desde que se entró,
// en la pantalla entera sin la paleta: las filas 0 a 439 son las de la
// pantalla, y la franja de la paleta (440 a 479) se guarda aquí aparte. Cada
// figura acabada pasa por DibujaFigura, que la dibuja sobre el dibujo: así lo
// que se ve encima de la paleta es siempre lo que reproduce el registro.
//
// Deshacer vuelve a la instantánea del dibujo más cercana por debajo y
// dibuja desde ella las figuras que faltan. Las instantáneas se toman cada
// cierto trabajo de dibujo y caben en una memoria fija; cuando no caben se
// quitan las que dejan el hueco más pequeño para lo lejos que están de la
// figura en curso, así cerca de ella siempre hay una y lejos hay menos.
// Al dibujar desde una lejana se guardan otras por el camino.
#pragma once

#include <cstddef>
#include <optional>

#include "comun/sentencias.h"

namespace dibujo {

// Una figura acabada con lo que hace falta para volver a dibujarla igual: su
// sentencia, los ajustes con que se dibujó y, en los círculos, la marca del
// centro (que no es una sentencia).
struct STrazo {
    sentencias::Sentencia sentencia;
    int color = 15;
    int estilo = 0, colestilo = 0;
    int estilolinea = 0, ancholinea = 1;
    int marca = 0;  // 1: el píxel del centro, invertido (senalizarcentro)
};

// Dibuja el trazo con sus ajustes, que deja en vigor con el modo de copia.
void DibujaTrazo(const STrazo& t);

// Empieza el dibujo de la visita con la pantalla de ahora (borrada, o con el
// bloque de --abrir), antes de dibujar la paleta: sin figuras.
void EmpiezaDibujo();
// Dibuja la figura en el dibujo y acaba con lo que hubiera para rehacer. En la
// franja de la paleta de la pantalla quedan los píxeles que la figura cambió
// en la del dibujo, como si se hubiera dibujado encima. Devuelve si cambió
// alguno.
bool DibujaFigura(const STrazo& t);
// Deshace la última figura: la pantalla entera queda con el dibujo sin ella,
// también la franja (sin paleta). Nada si no hay figuras.
std::optional<STrazo> DeshazFigura();
// Vuelve a dibujar, como DibujaFigura, la última figura deshecha; en
// `franja`, si cambió la franja. Nada si no hay qué rehacer.
std::optional<STrazo> RehazFigura(bool& franja);
// Olvida las figuras deshechas: ya no se pueden rehacer.
void OlvidaRehacer();
// Figuras del dibujo (sin las deshechas) y deshechas que se pueden rehacer.
std::size_t FigurasHechas();
std::size_t FigurasDeshechas();
// Bytes que ocupan el historial y sus instantáneas.
std::size_t MemoriaHistorial();
std::size_t MemoriaInstantaneas();

}  // namespace dibujo
