// Medidas de deshacer y rehacer en un dibujo de 5.000 y de 50.000 figuras:
// lo que tarda cada paso (media y el peor de una tanda de pasos seguidos) y lo
// que ocupan el historial y sus instantáneas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "comun/graficos.h"
#include "dibujo/historial.h"

namespace {

using sentencias::Orden;
using Reloj = std::chrono::steady_clock;

// Figuras de un dibujo hecho a mano, con semilla fija: muchos píxeles,
// barras, rectángulos, círculos y arcos de todos los tamaños en el área de
// dibujo, y algún relleno.
dibujo::STrazo Figura(std::mt19937& azar) {
    auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    dibujo::STrazo t;
    t.color = entre(0, 15);
    t.estilo = entre(0, 11);
    t.colestilo = entre(0, 15);
    t.estilolinea = entre(0, 3);
    t.ancholinea = entre(0, 3) == 0 ? 3 : 1;
    const int x = entre(0, 639), y = entre(0, 439);
    const int tipo = entre(0, 99);
    auto& s = t.sentencia;
    if (tipo < 30) {
        s = {Orden::PutPixel, {x, y, t.color}};
    } else if (tipo < 50) {
        s = {Orden::Bar, {x, y, std::min(639, x + entre(1, 200)), std::min(439, y + entre(1, 150))}};
    } else if (tipo < 65) {
        s = {Orden::Rectangle, {x, y, std::min(639, x + entre(1, 300)), std::min(439, y + entre(1, 200))}};
    } else if (tipo < 80) {
        s = {Orden::Circle, {x, y, entre(1, 120)}};
        t.marca = entre(0, 1);
    } else if (tipo < 90) {
        s = {Orden::Ellipse, {x, y, entre(0, 359), entre(0, 359), entre(1, 150), entre(1, 100)}};
    } else if (tipo < 95) {
        s = {Orden::Bar3d, {x, y, std::min(639, x + entre(1, 150)), std::min(439, y + entre(1, 100)), entre(0, 20), 1}};
    } else {
        s = {Orden::FloodFill, {x, y, t.color}};
    }
    return t;
}

// Un dibujo de n figuras y, sobre él, tandas de PASOS deshacer seguidos y
// otros tantos rehacer, cada paso cronometrado por separado.
void deshacer_y_rehacer(benchmark::State& estado) {
    const auto n = static_cast<std::size_t>(estado.range(0));
    constexpr int PASOS = 600;
    cleardevice();
    dibujo::EmpiezaDibujo();
    std::mt19937 azar(17);
    for (std::size_t i = 0; i < n; ++i) dibujo::DibujaFigura(Figura(azar));
    double deshacer = 0, rehacer = 0, peordeshacer = 0, peorrehacer = 0;
    long pasos = 0;
    for (auto _ : estado) {
        for (int i = 0; i < PASOS; ++i) {
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(dibujo::DeshazFigura());
            const double us = std::chrono::duration<double, std::micro>(Reloj::now() - t0).count();
            deshacer += us;
            peordeshacer = std::max(peordeshacer, us);
        }
        for (int i = 0; i < PASOS; ++i) {
            bool franja = false;
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(dibujo::RehazFigura(franja));
            const double us = std::chrono::duration<double, std::micro>(Reloj::now() - t0).count();
            rehacer += us;
            peorrehacer = std::max(peorrehacer, us);
        }
        pasos += PASOS;
    }
    estado.counters["deshacer_us"] = deshacer / static_cast<double>(pasos);
    estado.counters["peor_deshacer_us"] = peordeshacer;
    estado.counters["rehacer_us"] = rehacer / static_cast<double>(pasos);
    estado.counters["peor_rehacer_us"] = peorrehacer;
    estado.counters["bytes_por_figura"] =
        static_cast<double>(dibujo::MemoriaHistorial()) / static_cast<double>(dibujo::FigurasHechas());
    estado.counters["instantaneas_MB"] = static_cast<double>(dibujo::MemoriaInstantaneas()) / (1 << 20);
}
BENCHMARK(deshacer_y_rehacer)->ArgName("figuras")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// Deshacer el dibujo entero, paso a paso desde la última figura hasta la
// primera: lejos de ella las instantáneas están más espaciadas, y el primer
// paso en cada hueco dibuja más figuras que los siguientes.
void deshacer_hasta_el_principio(benchmark::State& estado) {
    const auto n = static_cast<std::size_t>(estado.range(0));
    double total = 0, peor = 0;
    std::size_t pasos = 0;
    for (auto _ : estado) {
        cleardevice();
        dibujo::EmpiezaDibujo();
        std::mt19937 azar(17);
        for (std::size_t i = 0; i < n; ++i) dibujo::DibujaFigura(Figura(azar));
        for (std::size_t i = 0; i < n; ++i) {
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(dibujo::DeshazFigura());
            const double us = std::chrono::duration<double, std::micro>(Reloj::now() - t0).count();
            total += us;
            peor = std::max(peor, us);
        }
        pasos += n;
    }
    estado.counters["deshacer_us"] = total / static_cast<double>(pasos);
    estado.counters["peor_deshacer_us"] = peor;
}
BENCHMARK(deshacer_hasta_el_principio)->ArgName("figuras")->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
