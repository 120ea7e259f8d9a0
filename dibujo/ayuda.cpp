// Visor de ayuda: "Ayuda.dat" en filas de 8x8 dentro de un marco amarillo y rojo.
#include "ayuda.h"

#include <array>
#include <cstdio>

#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mouse.h"

namespace dibujo {

namespace {

constexpr int IZQUIERDA = 45;   // x de cada fila
constexpr int PRIMERA = 45;     // y de la primera fila
constexpr int LIMITE = 430;     // solo se dibuja una fila mientras su y quede por debajo

struct Esquina {
    int izq, arr;
};
constexpr std::array<Esquina, 4> ESQUINAS{{{0, 0}, {0, 439}, {599, 0}, {599, 439}}};

struct Banda {
    int x1, y1, x2, y2;
};
// Izquierda, arriba, derecha y abajo, por este orden.
constexpr std::array<Banda, 4> BANDAS{{
    {30, 41, 40, 438}, {41, 30, 598, 40}, {599, 41, 608, 438}, {41, 439, 598, 449}}};

// El aviso de un fichero de ayuda que no se puede abrir, o leer hasta el final.
// Sale en la posición actual, que cleardevice deja en (0, 0).
void AvisoFichero(const char* nombre) {
    std::array<char, 80> buffer{};
    setcolor(7);
    cleardevice();
    std::snprintf(buffer.data(), buffer.size(), "ERROR: No se pudo habrir el fichero %s.\nPulse una tecla para volver.",
                  nombre);
    outtext(buffer.data());
    getch();
    cleardevice();
}

}  // namespace

void MuestraAyuda(const char* nombre) {
    std::array<char, 80> buffer{};
    NoRaton();
    int fila = PRIMERA;
    settextstyle(0, 0, 1);
    setcolor(7);
    settextjustify(0, 2);
    cleardevice();
    std::FILE* fich = dosfopen(RutaDeDato(nombre).c_str(), "rt");
    if (fich == nullptr) {
        AvisoFichero(nombre);
        return;
    }
    DibujaMarco();
    setcolor(7);
    const int paso = textheight("H") + 2;
    while (!std::feof(fich)) {
        if (fila < LIMITE) {
            if (std::fgets(buffer.data(), static_cast<int>(buffer.size()), fich) == nullptr) {
                // Un error de lectura no deja media ayuda: se avisa como si no se abriera.
                if (!std::ferror(fich)) break;
                std::fclose(fich);
                AvisoFichero(nombre);
                return;
            }
            for (char& c : buffer) {
                if (c == '\0') break;
                if (c == '\n') c = ' ';
            }
            outtextxy(IZQUIERDA, fila, buffer.data());
            fila += paso;
        } else {
            // Página llena: se espera una tecla y se limpia el interior del marco.
            getch();
            setfillstyle(1, 0);
            bar(42, 42, 598, 438);
            setcolor(7);
            fila = PRIMERA;
        }
    }
    getch();
    std::fclose(fich);
    cleardevice();
}

void DibujaMarco() {
    for (int num = 0; num < 4; ++num) DibujaEsquina(num);
    setfillstyle(9, 14);
    for (const Banda& b : BANDAS) bar(b.x1, b.y1, b.x2, b.y2);
}

// Anillos amarillos y rojos alternos sobre un cuadrado azul.
void DibujaEsquina(int num) {
    const int izq = ESQUINAS[static_cast<std::size_t>(num)].izq;
    const int arr = ESQUINAS[static_cast<std::size_t>(num)].arr;
    setcolor(14);
    rectangle(izq, arr, izq + 40, arr + 40);
    for (int k = 20; k > 1; k -= 2) circle(izq + 20, arr + 20, k);
    setcolor(4);
    for (int k = 19; k > 0; k -= 2) circle(izq + 20, arr + 20, k);
    setfillstyle(1, 1);
    floodfill(izq + 1, arr + 1, 14);
    floodfill(izq + 38, arr + 1, 14);
    floodfill(izq + 1, arr + 38, 14);
    floodfill(izq + 38, arr + 38, 14);
}

}  // namespace dibujo
