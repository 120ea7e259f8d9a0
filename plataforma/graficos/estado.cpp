// Estado de dibujo y sus fijadores. Los valores fuera de rango se recortan al
// más cercano que tiene sentido: la biblioteca nunca falla por un número.
#include <algorithm>
#include <cstring>

#include "plataforma/graficos/cintura.h"
#include "plataforma/graficos/biblioteca.h"

namespace plataforma::graficos {

EstadoGrafico& estado() {
    static EstadoGrafico e;
    return e;
}

void reinicia() {
    estado() = TRAS_INITGRAPH;
    limpia();
}

void limpia() {
    pantalla().cambia();
    std::memset(pantalla().pixeles.data(), 0, pantalla().pixeles.size());
    estado().cx = 0;
    estado().cy = 0;
}

void pon_color(int color) { estado().color = std::clamp(color, 0, 15); }

void pon_relleno(int patron, int color) {
    estado().patron = std::clamp(patron, 0, 11);
    estado().colorrelleno = std::clamp(color, 0, 15);
}

void pon_estilo_linea(int estilo, unsigned patron, int grosor) {
    estado().estilolinea = std::clamp(estilo, 0, 4);
    estado().patronusuario = patron & 0xFFFFu;
    estado().grosor = grosor >= 3 ? 3 : 1;
}

void pon_modo_escritura(int modo) { estado().modo = modo == 1 ? 1 : 0; }

void pon_estilo_texto(int fuente, int direccion, int tamano) {
    estado().fuente = std::clamp(fuente, 0, 10);
    estado().direccion = std::clamp(direccion, 0, 1);
    estado().tamano = std::clamp(tamano, 1, 10);
}

void pon_justificacion(int h, int v) {
    estado().justh = std::clamp(h, 0, 2);
    estado().justv = std::clamp(v, 0, 2);
}

void mueve_a(int x, int y) {
    estado().cx = x;
    estado().cy = y;
}

}  // namespace plataforma::graficos
