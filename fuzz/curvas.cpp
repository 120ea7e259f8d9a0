// Círculos, elipses y arcos de cualquier centro, radios, ángulos y grosor,
// píxel a píxel iguales a la cuenta punto a punto de pruebas/apoyo/curvas.h.
#include "apoyo.h"
#include "comun/graficos.h"
#include "plataforma/pantalla.h"
#include "pruebas/apoyo/curvas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::Entrada e(datos, n);
    const bool circulo = e.byte() % 4 == 0;
    const int grosor = e.byte() % 2 ? 3 : 1;
    const int cx = e.coordenada(), cy = e.coordenada();
    // Radios casi siempre de la pantalla, a veces enormes.
    auto radio = [&e] {
        const std::uint8_t b = e.byte();
        return b < 8 ? e.entero() % (1 << 21) : (b << 8 | e.byte()) % 1200;
    };
    const int rx = radio(), ry = circulo ? rx : radio();
    const int desde = e.coordenada(), hasta = e.coordenada();
    const auto color = static_cast<std::uint8_t>(1 + e.byte() % 15);

    cleardevice();
    setcolor(color);
    setlinestyle(0, 0, grosor);
    pruebas::curvas::Pixeles espera{};
    if (circulo) {
        circle(cx, cy, rx);
        pruebas::curvas::circulo(espera, color, grosor, cx, cy, rx);
    } else {
        ellipse(cx, cy, desde, hasta, rx, ry);
        pruebas::curvas::elipse(espera, color, grosor, cx, cy, desde, hasta, rx, ry);
    }
    fuzz::exige(plataforma::pantalla().pixeles == espera, "la curva no es la de la cuenta punto a punto");
    return 0;
}
