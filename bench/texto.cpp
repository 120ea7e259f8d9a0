// Medida del texto: outtextxy de 40 caracteres en cada fuente, a tamaño 2, y
// con la fuente 0 también a tamaño 1.
#include <benchmark/benchmark.h>

#include "plataforma/fuentes/trazadas.h"
#include "plataforma/graficos/biblioteca.h"

namespace {

namespace g = plataforma::graficos;

void texto_40(benchmark::State& estado) {
    g::reinicia();
    const int fuente = static_cast<int>(estado.range(0));
    g::pon_estilo_texto(fuente, 0, static_cast<int>(estado.range(1)));
    // El tipo trazado se carga una vez, fuera de la medida.
    if (fuente != 0 && !plataforma::fuentes::tipo_trazado(fuente)) estado.SkipWithError("tipo trazado no disponible");
    int c = 0;
    for (auto _ : estado) {
        g::pon_color(1 + (c++ % 15));
        g::texto_en(10, 100, "Introduce el nombre del fichero a crear:");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(texto_40)->ArgNames({"fuente", "tamano"})->Args({0, 1})->Args({0, 2})->Args({2, 2})->Args({4, 2});

}  // namespace
