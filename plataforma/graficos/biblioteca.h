// Biblioteca gráfica del PC emulado. El adaptador comun/graficos.cpp expone
// estas operaciones con los nombres y números de siempre.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plataforma::graficos {

// Estado de dibujo: todo lo que las operaciones dejan en vigor entre llamadas.
struct EstadoGrafico {
    int color = 15;              // color de dibujo, 0..15
    int patron = 1;              // trama de relleno, 0..11 (12 = definida por el usuario, sin uso)
    int colorrelleno = 15;       // color de relleno, 0..15
    int estilolinea = 0;         // 0 continua, 1 punteada, 2 centro, 3 discontinua, 4 de usuario
    unsigned patronusuario = 0;  // patrón de 16 bits del estilo 4
    int grosor = 1;              // 1 o 3
    int modo = 0;                // 0 copia, 1 o exclusivo (sólo líneas y rectángulos)
    int fuente = 0;              // 0 mapa de bits 8x8, 2 pequeña, 4 gótica
    int direccion = 0;           // sólo horizontal
    int tamano = 1;              // escala de la fuente
    int justh = 0;               // 0 izquierda, 1 centro, 2 derecha
    int justv = 2;               // 0 abajo, 1 centro, 2 arriba
    int cx = 0, cy = 0;          // posición actual
};

// El estado de dibujo que deja initgraph: del que parten reinicia y el
// reproductor de registros.
inline constexpr EstadoGrafico TRAS_INITGRAPH{};

EstadoGrafico& estado();

// Vuelve al estado inicial de initgraph y deja la pantalla negra.
void reinicia();
// cleardevice: pantalla a color 0 y posición a (0,0).
void limpia();

void pon_color(int color);
void pon_relleno(int patron, int color);
void pon_estilo_linea(int estilo, unsigned patron, int grosor);
void pon_modo_escritura(int modo);
void pon_estilo_texto(int fuente, int direccion, int tamano);
void pon_justificacion(int h, int v);
void mueve_a(int x, int y);

void linea(int x1, int y1, int x2, int y2);
void rectangulo(int x1, int y1, int x2, int y2);
void barra(int x1, int y1, int x2, int y2);
void barra3d(int x1, int y1, int x2, int y2, int profundidad, int tapa);
void circulo(int x, int y, int radio);
void elipse(int x, int y, int anguloini, int angulofin, int radiox, int radioy);
void pon_pixel(int x, int y, int color);
int pixel(int x, int y);  // 0 fuera de la pantalla
void rellena(int x, int y, int borde);

// Imágenes (getimage y putimage): bytes de memoria para un rectángulo de la
// pantalla, la copia a ellos y su vuelta con una operación (0 copia, 1 o
// exclusivo, 2 o, 3 y, 4 negación); lo que cae fuera se recorta.
std::size_t tamano_imagen(int x1, int y1, int x2, int y2);
void copia_imagen(int x1, int y1, int x2, int y2, void* imagen);
void pon_imagen(int x, int y, const void* imagen, int operacion);

// Texto (bytes de la página de códigos 437), con la fuente y justificación en vigor.
void texto_en(int x, int y, const char* texto);
void texto(const char* texto);  // en la posición actual; la avanza si justh es 0
int alto_texto(const char* texto);
int ancho_texto(const char* texto);

}  // namespace plataforma::graficos
