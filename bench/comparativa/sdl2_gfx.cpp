// Las mismas figuras con SDL2_gfx sobre una superficie de 8 bits por píxel y
// su renderizador de software, para comparar. Sólo se compila si el sistema
// tiene la biblioteca.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

namespace {

struct Lienzo {
    SDL_Surface* superficie = nullptr;
    SDL_Renderer* pintor = nullptr;

    Lienzo() {
        superficie = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
        if (superficie) pintor = SDL_CreateSoftwareRenderer(superficie);
    }
    ~Lienzo() {
        if (pintor) SDL_DestroyRenderer(pintor);
        if (superficie) SDL_FreeSurface(superficie);
    }
};

template <class F>
void mide(benchmark::State& estado, F&& dibuja) {
    Lienzo l;
    if (!l.pintor) {
        estado.SkipWithError("sin renderizador de software");
        return;
    }
    for (auto _ : estado) {
        dibuja(l.pintor);
        SDL_RenderFlush(l.pintor);  // que se dibuje ya, sin esperar a presentar
        benchmark::ClobberMemory();
    }
}

void sdl2_gfx_linea_600(benchmark::State& estado) {
    const auto grosor = static_cast<Uint8>(estado.range(0));
    mide(estado, [grosor](SDL_Renderer* p) {
        if (grosor == 1) lineColor(p, 20, 100, 619, 300, 0xFFFFFFFFu);
        else thickLineColor(p, 20, 100, 619, 300, grosor, 0xFFFFFFFFu);
    });
}
BENCHMARK(sdl2_gfx_linea_600)->ArgName("grosor")->Arg(1)->Arg(3);

void sdl2_gfx_circulo_200(benchmark::State& estado) {
    mide(estado, [](SDL_Renderer* p) { circleColor(p, 320, 240, 200, 0xFFFFFFFFu); });
}
BENCHMARK(sdl2_gfx_circulo_200);

}  // namespace
