// Medida del texto: outtextxy de 40 caracteres en cada fuente, a tamaño 2.
#include <benchmark/benchmark.h>

#include "plataforma/fuentes/trazadas.h"
#include "plataforma/graficos/graficos.h"

namespace {

namespace g = plataforma::graficos;

void texto_40(benchmark::State& estado) {
    g::reinicia();
    const int fuente = static_cast<int>(estado.range(0));
    g::pon_estilo_texto(fuente, 0, 2);
    // El tipo trazado se carga una vez, fuera de la medida.
    if (fuente != 0 && !plataforma::fuentes::tipo_trazado(fuente)) estado.SkipWithError("tipo trazado no disponible");
    int c = 0;
    for (auto _ : estado) {
        g::pon_color(1 + (c++ % 15));
        g::texto_en(10, 100, "Introduce el nombre del fichero a crear:");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(texto_40)->ArgName("fuente")->Arg(0)->Arg(2)->Arg(4);

}  // namespace
