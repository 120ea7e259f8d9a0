// Medidas de la biblioteca gráfica. El límite de referencia es borrar con
// memset un búfer del tamaño de la pantalla: las demás se comparan con él.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "plataforma/graficos/graficos.h"
#include "plataforma/pantalla.h"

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
