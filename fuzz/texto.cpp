// Texto de bytes cualesquiera con cada fuente, tamaño y justificación, y
// posiciones cualesquiera: textwidth y textheight nunca negativos, el de mapa
// de bits mide 8 x tamaño por carácter, y outtext avanza la posición lo que
// mide el texto cuando se justifica a la izquierda.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "apoyo.h"
#include "comun/graficos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static bool iniciado = false;
    if (!iniciado) {
        ::setenv("PINTOLAR_HERSHEY", "/usr/share/hershey-fonts", 1);
        int d = DETECT, m = 0;
        initgraph(&d, &m, "");
        iniciado = true;
    }
    fuzz::Entrada e(datos, n);
    const int fuente = e.byte() % 6;  // 0..4 y una que no existe
    const int tamano = e.byte() % 12;  // 0 y 11 se salen de 1..10
    const int h = e.byte() % 4, v = e.byte() % 4;
    const int x = e.coordenada(), y = e.coordenada();
    const std::string texto(e.resto());  // el NUL acaba el texto, como en C
    settextstyle(fuente, 0, tamano);
    settextjustify(h, v);
    const int ancho = textwidth(texto.c_str()), alto = textheight(texto.c_str());
    fuzz::exige(ancho >= 0 && alto > 0, "medidas negativas");
    if (fuente != 2 && fuente != 4) {
        const long long esperado = static_cast<long long>(std::strlen(texto.c_str())) * 8 * std::clamp(tamano, 1, 10);
        fuzz::exige(ancho == std::min<long long>(esperado, INT_MAX), "ancho del mapa de bits");
    }
    outtextxy(x, y, texto.c_str());
    moveto(x, y);
    outtext(texto.c_str());
    if (h == 0) {
        const long long esperado = std::clamp<long long>(static_cast<long long>(x) + ancho, INT_MIN, INT_MAX);
        fuzz::exige(getx() == esperado && gety() == y, "outtext no avanza lo que mide el texto");
    }
    return 0;
}
