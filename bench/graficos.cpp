// Medidas de la biblioteca gráfica. El límite de referencia es borrar con
// memset un búfer del tamaño de la pantalla: las demás se comparan con él, o
// con la vara de su caso medida en la misma ejecución (la elipse entera para
// el arco, un relleno por líneas sencillo para el laberinto).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"
#include "pruebas/apoyo/relleno.h"

namespace {

namespace g = plataforma::graficos;

void memset_pantalla(benchmark::State& estado) {
    static std::array<std::uint8_t, plataforma::ANCHO * plataforma::ALTO> bufer;
    int c = 0;
    for (auto _ : estado) {
        std::memset(bufer.data(), c++ & 15, bufer.size());
        benchmark::DoNotOptimize(bufer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memset_pantalla);

// Barra de toda la pantalla con la trama del argumento (1 sólida, 9 trenzado).
void barra_pantalla(benchmark::State& estado) {
    g::reinicia();
    int c = 0;
    for (auto _ : estado) {
        g::pon_relleno(static_cast<int>(estado.range(0)), 1 + (c++ % 15));
        g::barra(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(barra_pantalla)->ArgName("trama")->Arg(1)->Arg(9);

// Línea de 600 píxeles, con estilo y grosor de los argumentos.
void linea_600(benchmark::State& estado) {
    g::reinicia();
    g::pon_estilo_linea(static_cast<int>(estado.range(0)), 0, static_cast<int>(estado.range(1)));
    for (auto _ : estado) {
        g::linea(20, 100, 619, 300);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(linea_600)->ArgNames({"estilo", "grosor"})->Args({0, 1})->Args({3, 1})->Args({0, 3})->Args({3, 3});

void circulo_200(benchmark::State& estado) {
    g::reinicia();
    for (auto _ : estado) {
        g::circulo(320, 240, 200);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(circulo_200);

// Círculo fino y grueso (grosor 3) del mismo radio, uno al lado del otro.
void circulo_grosor(benchmark::State& estado) {
    g::reinicia();
    g::pon_estilo_linea(0, 0, static_cast<int>(estado.range(1)));
    const int radio = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        g::circulo(320, 240, radio);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(circulo_grosor)
    ->ArgNames({"radio", "grosor"})
    ->Args({5, 1})
    ->Args({5, 3})
    ->Args({50, 1})
    ->Args({50, 3})
    ->Args({200, 1})
    ->Args({200, 3});

// Arcos de elipse de 100 x 60 con sus extremos fuera de los ejes, finos y
// gruesos, y como vara la elipse entera del mismo grosor (de 0 a 360).
void arco_100x60(benchmark::State& estado) {
    g::reinicia();
    g::pon_estilo_linea(0, 0, static_cast<int>(estado.range(2)));
    const int desde = static_cast<int>(estado.range(0)), hasta = static_cast<int>(estado.range(1));
    for (auto _ : estado) {
        g::elipse(320, 240, desde, hasta, 100, 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(arco_100x60)
    ->ArgNames({"desde", "hasta", "grosor"})
    ->Args({0, 360, 1})
    ->Args({10, 100, 1})
    ->Args({10, 280, 1})
    ->Args({0, 360, 3})
    ->Args({10, 100, 3});

// Arco de 270 grados y, como vara, la elipse entera de los mismos radios.
void elipse_250x150(benchmark::State& estado) {
    g::reinicia();
    const int hasta = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        g::elipse(320, 240, 0, hasta, 250, 150);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(elipse_250x150)->ArgName("hasta")->Arg(360)->Arg(270);

// Laberinto perfecto de celdas de 4 píxeles (pasillos de 3, paredes de 1 en
// color 15), hecho con una búsqueda en profundidad de semilla fija.
void dibuja_laberinto() {
    constexpr int CX = plataforma::ANCHO / 4, CY = plataforma::ALTO / 4;
    g::reinicia();
    g::pon_relleno(1, 15);
    for (int x = 0; x < plataforma::ANCHO; x += 4) g::barra(x, 0, x, plataforma::ALTO - 1);
    for (int y = 0; y < plataforma::ALTO; y += 4) g::barra(0, y, plataforma::ANCHO - 1, y);
    std::mt19937 azar(1987);
    g::pon_relleno(1, 0);
    pruebas::laberinto(
        CX, CY, [&azar](unsigned) { return azar(); },
        [](int cx, int cy, int nx, int ny) {  // se abre la pared entre las dos celdas
            if (nx != cx) g::barra(4 * std::max(cx, nx), 4 * cy + 1, 4 * std::max(cx, nx), 4 * cy + 3);
            else g::barra(4 * cx + 1, 4 * std::max(cy, ny), 4 * cx + 3, 4 * std::max(cy, ny));
        });
}

// Rellena desde (x, y) hasta el borde 15, de otro color en cada vuelta: así
// no hace falta volver a pintar la pantalla.
void rellena_cada_vuelta(benchmark::State& estado, int x, int y) {
    int c = 0;
    for (auto _ : estado) {
        g::pon_relleno(1, 1 + (c++ % 14));
        g::rellena(x, y, 15);
        benchmark::ClobberMemory();
    }
}

// Relleno de todo el laberinto.
void relleno_laberinto(benchmark::State& estado) {
    dibuja_laberinto();
    rellena_cada_vuelta(estado, 1, 1);
}
BENCHMARK(relleno_laberinto);

// La vara del relleno: el relleno por líneas de libro, píxel a píxel, con una
// pila de semillas; mira las dos filas vecinas de cada tramo enteras.
void relleno_sencillo(std::uint8_t* pix, int x0, int y0, std::uint8_t borde, std::uint8_t color) {
    constexpr int W = plataforma::ANCHO, H = plataforma::ALTO;
    static std::vector<std::pair<int, int>> pila;
    pila.assign(1, {x0, y0});
    auto libre = [&](int x, int y) {
        const std::uint8_t p = pix[y * W + x];
        return p != borde && p != color;
    };
    while (!pila.empty()) {
        const auto [x, y] = pila.back();
        pila.pop_back();
        if (!libre(x, y)) continue;
        int l = x, r = x;
        while (l > 0 && libre(l - 1, y)) --l;
        while (r < W - 1 && libre(r + 1, y)) ++r;
        for (int i = l; i <= r; ++i) pix[y * W + i] = color;
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= H) continue;
            for (int i = l; i <= r; ++i)
                if (libre(i, ny) && (i == l || !libre(i - 1, ny))) pila.push_back({i, ny});
        }
    }
}

void relleno_laberinto_sencillo(benchmark::State& estado) {
    dibuja_laberinto();
    std::uint8_t* pix = plataforma::pantalla().pixeles.data();
    int c = 0;
    for (auto _ : estado) {
        relleno_sencillo(pix, 1, 1, 15, static_cast<std::uint8_t>(1 + (c++ % 14)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(relleno_laberinto_sencillo);

// Dos regiones grandes en las que la cola no deja paso a las franjas: el
// interior de un círculo de radio 230 (trozos de palabras enteras) y el
// ruido de un 20 % de borde (varios tramos en cada trozo). Sirven para ver
// que el cambio no las hace más lentas.
void relleno_circulo(benchmark::State& estado) {
    g::reinicia();
    g::pon_color(15);
    g::circulo(320, 240, 230);
    rellena_cada_vuelta(estado, 320, 240);
}
BENCHMARK(relleno_circulo);

void relleno_ruido(benchmark::State& estado) {
    g::reinicia();
    auto& pix = plataforma::pantalla().pixeles;
    std::mt19937 azar(1987);
    for (auto& p : pix) p = azar() % 100 < 20 ? 15 : 0;
    pix[240 * plataforma::ANCHO + 320] = 0;
    rellena_cada_vuelta(estado, 320, 240);
}
BENCHMARK(relleno_ruido);

// Relleno de la pantalla vacía entera. Se rellena de color 0: cada vuelta
// recorre toda la pantalla igual y la deja vacía para la siguiente.
void relleno_pantalla(benchmark::State& estado) {
    g::reinicia();
    g::pon_relleno(1, 0);
    for (auto _ : estado) {
        g::rellena(320, 240, 15);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(relleno_pantalla);

}  // namespace
