// Punto de entrada de las medidas de rendimiento; cada área añade su fichero.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
