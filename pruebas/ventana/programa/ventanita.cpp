// Programa pequeño para probar el anfitrión de ventana: dibuja un marco
// amarillo en el borde de la pantalla y una barra roja, cuenta por la salida
// estándar lo que ve (posición, clics, teclas, peticiones) y se despide al
// terminar, de cualquier modo que termine, sin acabar la línea. Con la tecla
// o se queda ocupada 0,3 s sin preguntar nada; con la s, pita.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/dos.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/peticiones.h"
#include "comun/texto437.h"

namespace {
void despide() { cprintf("%s", "adiós"_cp437.c_str()); }

long long cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Para las medidas: n fotogramas con toda la pantalla cambiada y n con sólo
// un cuadrado de 10x10, uno por delay(20); la CPU del proceso por fotograma, en µs.
void mide_fotogramas(int n) {
    long long cpu[2] = {};
    for (int pasada = 0; pasada < 2; ++pasada) {
        const long long t0 = cpu_ns();
        for (int i = 0; i < n; ++i) {
            setfillstyle(1, i % 2 ? 1 : 2);
            if (pasada == 0)
                bar(0, 0, 639, 479);
            else
                bar(300, 300, 309, 309);
            delay(20);
        }
        cpu[pasada] = (cpu_ns() - t0) / n / 1000;
    }
    std::printf("fotogramas %lld %lld\n", cpu[0], cpu[1]);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    IniciaPC(argc, argv, "ventanita", "ventanita");
    std::atexit(despide);
    if (IniciaRaton() == 0) return 1;
    IniModoGrafico();
    setcolor(14);
    rectangle(0, 0, 639, 479);
    setfillstyle(1, 4);
    bar(100, 100, 199, 149);
    SiRaton();
    std::printf("listo\n");
    std::fflush(stdout);
    if (const char* n = std::getenv("VENTANITA_FOTOGRAMAS")) mide_fotogramas(std::atoi(n));
    // Para las medidas: cada posición nueva con su instante (reloj monótono, ns).
    const bool tiempos = std::getenv("VENTANITA_TIEMPOS") != nullptr;
    int vx = -1, vy = -1;
    for (;;) {
        int x = 0, y = 0;
        RatonPos(&x, &y);
        if (x != vx || y != vy) {
            if (tiempos) {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                std::printf("pos %d %d %lld\n", x, y, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            } else {
                std::printf("pos %d %d\n", x, y);
            }
            vx = x, vy = y;
        }
        if (BotonPulsado(0)) {
            // Una marca verde lejos del puntero.
            NoRaton();
            setfillstyle(1, 2);
            bar(300, 300, 309, 309);
            SiRaton();
            std::printf("clic %d %d\n", x, y);
        }
        if (const int p = LeePeticion(); p != PETICION_NINGUNA) std::printf("peticion %d\n", p);
        if (kbhit()) {
            const int k = getch();
            std::printf("tecla %d\n", k);
            std::fflush(stdout);
            if (k == 27) break;
            // Un pitido corto, como el clic de dibujo.
            if (k == 's') {
                sound(440);
                delay(30);
                nosound();
            }
            // Ocupada un rato, sin preguntar nada: lo que llegue se amontona.
            if (k == 'o') {
                const timespec t{0, 300'000'000};
                nanosleep(&t, nullptr);
            }
        }
        std::fflush(stdout);
    }
    closegraph();
    std::printf("fin\n");
    return 0;
}
