// El lector de registros frente a la vara de un bucle sencillo de strtol que
// sólo saca los números de los mismos bytes: un registro de 11 MB como los
// que escribe dibujo (una sentencia por línea, con su tabulador).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "comun/sentencias.h"

namespace {

// Sentencias de todas las formas que graba dibujo, con coordenadas de pantalla.
const std::string& registro_de_11_mb() {
    static const std::string texto = [] {
        std::mt19937 azar(7);
        auto n = [&azar](int hasta) { return std::to_string(static_cast<int>(azar() % static_cast<unsigned>(hasta))); };
        std::string t;
        t.reserve(11u << 20);
        while (t.size() < (11u << 20)) {
            if (t.size() % 200000 < 30) t += "\tcleardevice();\n";
            switch (azar() % 7) {
            case 0: t += "\tsetcolor(" + n(16) + ");\n"; break;
            case 1: t += "\tsetfillstyle(" + n(12) + "," + n(16) + ");\n"; break;
            case 2: t += "\tbar(" + n(640) + "," + n(440) + "," + n(640) + "," + n(440) + ");\n"; break;
            case 3: t += "\tbar3d(" + n(640) + "," + n(440) + "," + n(640) + "," + n(440) + "," + n(40) + ",1);\n"; break;
            case 4: t += "\trectangle(" + n(640) + "," + n(440) + "," + n(640) + "," + n(440) + ");\n"; break;
            case 5: t += "\tcircle(" + n(640) + "," + n(440) + "," + n(200) + ");\n"; break;
            default: t += "\tputpixel(" + n(640) + "," + n(440) + "," + n(16) + ");\n"; break;
            }
        }
        return t;
    }();
    return texto;
}

void lee_registro_11_mb(benchmark::State& estado) {
    const std::string& t = registro_de_11_mb();
    for (auto _ : estado) {
        const sentencias::Lectura l = sentencias::lee_registro(t);
        benchmark::DoNotOptimize(l.sentencias.data());
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(lee_registro_11_mb)->Unit(benchmark::kMillisecond);

// En flujo, como fondo y dibujo --abrir: la fuente da bloques y nada se guarda.
void lector_en_flujo_11_mb(benchmark::State& estado) {
    const std::string& t = registro_de_11_mb();
    for (auto _ : estado) {
        std::size_t dado = 0;
        sentencias::Lector l([&](char* destino, std::size_t n) {
            n = std::min(n, t.size() - dado);
            std::memcpy(destino, t.data() + dado, n);
            dado += n;
            return n;
        });
        sentencias::Sentencia s;
        long suma = 0;
        while (l.siguiente(s)) suma += s.a[0];
        benchmark::DoNotOptimize(suma);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(lector_en_flujo_11_mb)->Unit(benchmark::kMillisecond);

// La vara: cada número con strtol, saltando byte a byte lo demás.
void strtol_sencillo_11_mb(benchmark::State& estado) {
    const std::string& t = registro_de_11_mb();
    for (auto _ : estado) {
        long suma = 0;
        const char* p = t.c_str();
        while (*p != '\0') {
            if ((*p >= '0' && *p <= '9') || *p == '-') {
                char* fin = nullptr;
                suma += std::strtol(p, &fin, 10);
                p = fin == p ? p + 1 : fin;
            } else {
                ++p;
            }
        }
        benchmark::DoNotOptimize(suma);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(t.size()));
}
BENCHMARK(strtol_sencillo_11_mb)->Unit(benchmark::kMillisecond);

}  // namespace
