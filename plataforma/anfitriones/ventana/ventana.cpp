#include "plataforma/anfitriones/ventana/ventana.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "plataforma/anfitriones/ventana/icono.h"
#include "plataforma/anfitriones/ventana/sonido.h"
#include "plataforma/dispositivos/puntero.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/graficos/png.h"
#include "plataforma/pantalla.h"

namespace plataforma {

namespace {

namespace d = dispositivos;

// Los códigos físicos de SDL son los usos del teclado USB que traduce el teclado.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_F1 == 58);
static_assert(SDL_SCANCODE_INSERT == 73 && SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_1 == 89);
static_assert(SDL_SCANCODE_KP_PERIOD == 99 && SDL_SCANCODE_KP_ENTER == 88);

// Con el programa ocioso, cuánto se espera como mucho a un evento antes de
// devolverle el control; un evento que llega despierta la espera en el acto.
constexpr int ESPERA_OCIO_MS = 20;
// Un programa que no queda ocioso (siempre tiene novedades) presenta lo que
// lleve este tiempo cambiado; uno que queda ocioso lo presenta al quedarse.
constexpr auto ATRASO_MAXIMO = std::chrono::milliseconds(4);
// Tras un salto del puntero, el tiempo en que los movimientos que aún llegan
// de antes del salto no cuentan.
constexpr auto VIGENCIA_SALTO = std::chrono::milliseconds(100);

using Reloj = std::chrono::steady_clock;

std::uint32_t argb(const Rgb& c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

bool es_falso(std::string_view nombre) {
    return nombre == "offscreen" || nombre == "dummy" || nombre == "evdev";
}

// Como se ve ahora el puntero del controlador.
struct VistaPuntero {
    bool visible = false;
    int x = 0, y = 0;
    friend bool operator==(const VistaPuntero&, const VistaPuntero&) = default;
};

class AnfitrionVentana final : public Anfitrion {
public:
    explicit AnfitrionVentana(OpcionesVentana o) : o_(std::move(o)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // El de software sale más barato al presentar sólo con cambios; la
        // variable SDL_RENDER_DRIVER lo cambia.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        // Sin esto SDL prueba OpenGL para decidir cómo volcar la superficie de
        // la ventana, y eso solo carga cien megas de bibliotecas.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    }
    ~AnfitrionVentana() override { termina(); }

    std::string abre_pantalla() override;
    void cierra_pantalla() override;
    void consulta(bool novedad) override;
    bool espera_tecla() override;
    void espera(unsigned ms) override;
    std::uint64_t reloj_ms() override {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - inicio_).count());
    }
    void tono(int hz) override { sonido_.tono(hz); }
    void salta_puntero(int x, int y) override;
    bool puntero_anfitrion(int& x, int& y) override;
    void termina() override;

private:
    std::string inicia_video();
    // Lugar de la pantalla dentro de la ventana, en píxeles de salida y en
    // coordenadas de la ventana (que pueden diferir en pantallas densas).
    struct Lugar {
        int escala = 1, x = 0, y = 0;
    };
    static Lugar lugar_en(int w, int h);
    Lugar lugar_salida() const;
    Lugar lugar_ventana() const;
    void atiende(const SDL_Event& e);
    void atiende_pendientes();
    void espera_evento(int ms);
    bool toca_presentar() const;
    void presenta();
    void presenta_si_toca();
    void presenta_si_atrasado();
    int ms_hasta_poder_presentar() const;
    void captura();
    void mueve_desde(int wx, int wy);

    OpcionesVentana o_;
    Reloj::time_point inicio_ = Reloj::now();
    bool video_ = false;
    SDL_Window* ventana_ = nullptr;
    SDL_Renderer* render_ = nullptr;
    SDL_Texture* textura_ = nullptr;
    SDL_Texture* flecha_ = nullptr;
    std::uint64_t version_subida_ = 0;
    bool subida_ = false;
    bool forzar_ = true;
    VistaPuntero presentado_{};
    Reloj::time_point ultima_ = Reloj::time_point{};
    Reloj::duration periodo_ = std::chrono::microseconds(16667);
    bool cambio_visto_ = false;
    Reloj::time_point cambio_desde_{};
    bool salto_activo_ = false;
    int salto_x_ = 0, salto_y_ = 0;
    Reloj::time_point salto_hasta_{};
    Ocio ocio_;
    SonidoSdl sonido_;
};

std::string AnfitrionVentana::inicia_video() {
    if (video_) return {};
    // SDL se conforma sin decirlo con un controlador invisible cuando no hay
    // pantalla; eso, salvo que se pida por su nombre, es no tener pantalla.
    const char* pedido = SDL_getenv("SDL_VIDEODRIVER");
    if (pedido && *pedido) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        video_ = true;
        return {};
    }
    std::string motivos;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* nombre = SDL_GetVideoDriver(i);
        if (!nombre || es_falso(nombre)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nombre);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            video_ = true;
            return {};
        }
        if (!motivos.empty()) motivos += "; ";
        motivos += std::string(nombre) + ": " + SDL_GetError();
    }
    return motivos.empty() ? "no hay ningún controlador de vídeo" : motivos;
}

std::string AnfitrionVentana::abre_pantalla() {
    if (ventana_) return {};
    if (std::string e = inicia_video(); !e.empty()) return e;

    int escala = o_.escala;
    if (escala <= 0) {
        SDL_Rect util{};
        escala = 1;
        if (SDL_GetDisplayUsableBounds(0, &util) == 0) {
            // Se deja sitio para la barra de título del gestor de ventanas.
            escala = std::max(1, std::min(util.w / ANCHO, (util.h - 40) / ALTO));
        }
    }
    Uint32 banderas = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o_.pantalla_completa) banderas |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    ventana_ = SDL_CreateWindow(o_.titulo.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ANCHO * escala,
                                ALTO * escala, banderas);
    if (!ventana_) {
        std::string e = SDL_GetError();
        cierra_pantalla();
        return e;
    }
    pon_icono(ventana_);
    SDL_SetWindowMinimumSize(ventana_, ANCHO, ALTO);
    render_ = SDL_CreateRenderer(ventana_, -1, 0);
    if (!render_) render_ = SDL_CreateRenderer(ventana_, -1, SDL_RENDERER_SOFTWARE);
    if (render_)
        textura_ = SDL_CreateTexture(render_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ANCHO, ALTO);
    if (!textura_) {
        std::string e = SDL_GetError();
        cierra_pantalla();
        return e;
    }
    // La flecha, con transparencia, se pone encima al presentar.
    std::array<std::uint32_t, d::ANCHO_FLECHA * d::ALTO_FLECHA> px{};
    for (int y = 0; y < d::ALTO_FLECHA; ++y)
        for (int x = 0; x < d::ANCHO_FLECHA; ++x) {
            const char c = d::FLECHA[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            px[static_cast<std::size_t>(y * d::ANCHO_FLECHA + x)] =
                c == 'X' ? argb(PALETA[0]) : c == '.' ? argb(PALETA[15]) : 0;
        }
    flecha_ = SDL_CreateTexture(render_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d::ANCHO_FLECHA,
                                d::ALTO_FLECHA);
    if (flecha_) {
        SDL_UpdateTexture(flecha_, nullptr, px.data(), d::ANCHO_FLECHA * 4);
        SDL_SetTextureBlendMode(flecha_, SDL_BLENDMODE_BLEND);
    }
    SDL_DisplayMode modo{};
    if (SDL_GetWindowDisplayMode(ventana_, &modo) == 0 && modo.refresh_rate > 0)
        periodo_ = std::chrono::microseconds(1'000'000 / modo.refresh_rate);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    subida_ = false;
    forzar_ = true;
    ultima_ = Reloj::time_point{};
    int x = 0, y = 0;
    if (puntero_anfitrion(x, y)) d::raton().mueve(x, y);
    // El primer fotograma ya lleva lo que el programa dibuje al empezar: se
    // presenta cuando pregunte o espere por primera vez.
    return {};
}

void AnfitrionVentana::cierra_pantalla() {
    if (flecha_) SDL_DestroyTexture(flecha_);
    if (textura_) SDL_DestroyTexture(textura_);
    if (render_) SDL_DestroyRenderer(render_);
    if (ventana_) SDL_DestroyWindow(ventana_);
    flecha_ = textura_ = nullptr;
    render_ = nullptr;
    ventana_ = nullptr;
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
    salto_activo_ = false;
}

void AnfitrionVentana::termina() {
    sonido_.cierra();
    cierra_pantalla();
    SDL_Quit();
}

// La mayor escala entera que cabe en w x h, centrada (bandas negras alrededor).
AnfitrionVentana::Lugar AnfitrionVentana::lugar_en(int w, int h) {
    Lugar l;
    l.escala = std::max(1, std::min(w / ANCHO, h / ALTO));
    l.x = (w - ANCHO * l.escala) / 2;
    l.y = (h - ALTO * l.escala) / 2;
    return l;
}

AnfitrionVentana::Lugar AnfitrionVentana::lugar_salida() const {
    int w = ANCHO, h = ALTO;
    if (render_) SDL_GetRendererOutputSize(render_, &w, &h);
    return lugar_en(w, h);
}

AnfitrionVentana::Lugar AnfitrionVentana::lugar_ventana() const {
    int w = ANCHO, h = ALTO;
    if (ventana_) SDL_GetWindowSize(ventana_, &w, &h);
    return lugar_en(w, h);
}

bool AnfitrionVentana::puntero_anfitrion(int& x, int& y) {
    if (!ventana_ || SDL_GetMouseFocus() != ventana_) return false;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    const Lugar l = lugar_ventana();
    x = std::clamp((wx - l.x) / l.escala - (wx < l.x ? 1 : 0), 0, ANCHO - 1);
    y = std::clamp((wy - l.y) / l.escala - (wy < l.y ? 1 : 0), 0, ALTO - 1);
    return true;
}

void AnfitrionVentana::mueve_desde(int wx, int wy) {
    const Lugar l = lugar_ventana();
    const int x = wx < l.x ? 0 : (wx - l.x) / l.escala;
    const int y = wy < l.y ? 0 : (wy - l.y) / l.escala;
    d::raton().mueve(std::min(x, ANCHO - 1), std::min(y, ALTO - 1));
}

void AnfitrionVentana::salta_puntero(int x, int y) {
    if (!ventana_ || SDL_GetMouseFocus() != ventana_) return;
    const Lugar l = lugar_ventana();
    const int wx = l.x + x * l.escala + l.escala / 2;
    const int wy = l.y + y * l.escala + l.escala / 2;
    int ax = 0, ay = 0;
    SDL_GetMouseState(&ax, &ay);
    if (ax == wx && ay == wy) return;
    SDL_WarpMouseInWindow(ventana_, wx, wy);
    // Su propio evento de movimiento, y los que llegaran de antes, no deben
    // devolver el puntero atrás.
    salto_activo_ = true;
    salto_x_ = wx;
    salto_y_ = wy;
    salto_hasta_ = Reloj::now() + VIGENCIA_SALTO;
}

void AnfitrionVentana::captura() {
    namespace fs = std::filesystem;
    char nombre[32];
    for (int n = 1; n <= 9999; ++n) {
        std::snprintf(nombre, sizeof nombre, "captura-%04d.png", n);
        std::error_code ec;
        if (fs::exists(nombre, ec)) continue;
        std::string error;
        if (!graficos::escribe_png(pantalla(), nombre, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return;
    }
    std::fputs("no quedan números libres para la captura\n", stderr);
}

void AnfitrionVentana::atiende(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: std::exit(0);
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) std::exit(0);
        forzar_ = true;
        break;
    case SDL_MOUSEMOTION:
        if (salto_activo_) {
            if (e.motion.x == salto_x_ && e.motion.y == salto_y_) {
                salto_activo_ = false;
                break;
            }
            if (Reloj::now() < salto_hasta_) break;
            salto_activo_ = false;
        }
        mueve_desde(e.motion.x, e.motion.y);
        ocio_.reinicia();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                      : e.button.button == SDL_BUTTON_RIGHT  ? 1
                      : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
        if (b < 0) break;
        if (!salto_activo_) mueve_desde(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            d::raton().baja(b);
        else
            d::raton().sube(b);
        ocio_.reinicia();
        break;
    }
    case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        const bool alt = k.mod & KMOD_ALT, ctrl = k.mod & KMOD_CTRL;
        // Las teclas del anfitrión no llegan al programa.
        if (alt && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER)) {
            if (!e.key.repeat) {
                const bool completa = SDL_GetWindowFlags(ventana_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(ventana_, completa ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                forzar_ = true;
            }
            break;
        }
        if (ctrl && k.scancode == SDL_SCANCODE_F5) {
            if (!e.key.repeat) captura();
            break;
        }
        const auto t = d::tecla_fisica(k.scancode, {ctrl, alt, (k.mod & KMOD_NUM) != 0});
        if (t) d::teclado().mete(*t);
        ocio_.reinicia();
        break;
    }
    case SDL_TEXTINPUT:
        d::teclas_de_texto(e.text.text, [](d::Tecla t) { d::teclado().mete(t); });
        ocio_.reinicia();
        break;
    default: break;
    }
}

void AnfitrionVentana::atiende_pendientes() {
    if (!ventana_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) atiende(e);
}

bool AnfitrionVentana::toca_presentar() const {
    if (!ventana_) return false;
    const VistaPuntero v{d::raton().visible(), d::raton().x(), d::raton().y()};
    return forzar_ || !subida_ || version_subida_ != pantalla().version || !(v == presentado_);
}

int AnfitrionVentana::ms_hasta_poder_presentar() const {
    const auto falta = ultima_ + periodo_ - Reloj::now();
    if (falta <= Reloj::duration::zero()) return 0;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(falta).count()) + 1;
}

void AnfitrionVentana::presenta_si_toca() {
    if (toca_presentar() && ms_hasta_poder_presentar() == 0) presenta();
}

void AnfitrionVentana::presenta_si_atrasado() {
    if (!toca_presentar()) {
        cambio_visto_ = false;
        return;
    }
    const auto ahora = Reloj::now();
    if (!cambio_visto_) {
        cambio_visto_ = true;
        cambio_desde_ = ahora;
        return;
    }
    if (ahora - cambio_desde_ >= ATRASO_MAXIMO && ms_hasta_poder_presentar() == 0) presenta();
}

void AnfitrionVentana::presenta() {
    if (!ventana_) return;
    const Pantalla& p = pantalla();
    if (!subida_ || version_subida_ != p.version) {
        void* datos = nullptr;
        int paso = 0;
        if (SDL_LockTexture(textura_, nullptr, &datos, &paso) == 0) {
            static const auto colores = [] {
                std::array<std::uint32_t, 256> c{};
                for (std::size_t i = 0; i < PALETA.size(); ++i) c[i] = argb(PALETA[i]);
                return c;
            }();
            for (int y = 0; y < ALTO; ++y) {
                auto* fila = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(datos) + y * paso);
                const std::uint8_t* origen = &p.pixeles[static_cast<std::size_t>(y * ANCHO)];
                for (int x = 0; x < ANCHO; ++x) fila[x] = colores[origen[x]];
            }
            SDL_UnlockTexture(textura_);
        }
        version_subida_ = p.version;
        subida_ = true;
    }
    const Lugar l = lugar_salida();
    const SDL_Rect destino{l.x, l.y, ANCHO * l.escala, ALTO * l.escala};
    SDL_SetRenderDrawColor(render_, 0, 0, 0, 255);
    SDL_RenderClear(render_);
    SDL_RenderCopy(render_, textura_, nullptr, &destino);
    const VistaPuntero v{d::raton().visible(), d::raton().x(), d::raton().y()};
    if (v.visible && flecha_) {
        // La flecha no sale de la pantalla emulada, como en el PC.
        SDL_RenderSetClipRect(render_, &destino);
        const SDL_Rect f{l.x + v.x * l.escala, l.y + v.y * l.escala, d::ANCHO_FLECHA * l.escala,
                         d::ALTO_FLECHA * l.escala};
        SDL_RenderCopy(render_, flecha_, nullptr, &f);
        SDL_RenderSetClipRect(render_, nullptr);
    }
    SDL_RenderPresent(render_);
    presentado_ = v;
    forzar_ = false;
    cambio_visto_ = false;
    ultima_ = Reloj::now();
}

// Espera un evento como mucho ms milisegundos, presentando antes lo que haya
// cambiado (o despertando a tiempo para presentarlo en su refresco). El evento
// que llega pasa al programa sin presentar nada antes: primero lo ve el
// programa, y lo que dibuje por él se presenta cuando vuelva a quedar ocioso.
// Sólo se atiende ese evento: la pregunta ya contestó con lo de antes de
// esperar, y una pulsación que viniera detrás del movimiento la contaría la
// pregunta siguiente junto a la posición vieja (un clic justo al llegar a una
// entrada elegía la de antes). Los que esperan los recoge la próxima pregunta.
void AnfitrionVentana::espera_evento(int ms) {
    presenta_si_toca();
    if (toca_presentar()) ms = std::min(ms, ms_hasta_poder_presentar());
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(ms, 1))) atiende(e);
}

// La regla de ocio: mientras el programa pregunta y hay algo nuevo, sólo se
// atienden los eventos pendientes; cuando lleva Ocio::UMBRAL preguntas sin
// novedad, cada pregunta más espera el siguiente evento un rato corto. Todo
// evento que llega vuelve a empezar la cuenta, así el programa lo ve enseguida.
void AnfitrionVentana::consulta(bool novedad) {
    const bool ocioso = ocio_.cuenta(novedad);
    if (!ventana_) {
        if (ocioso) std::this_thread::sleep_for(std::chrono::milliseconds(ESPERA_OCIO_MS));
        return;
    }
    atiende_pendientes();
    if (ocioso && ocio_.ocioso())
        espera_evento(ESPERA_OCIO_MS);
    else
        presenta_si_atrasado();
}

bool AnfitrionVentana::espera_tecla() {
    while (!d::teclado().hay()) {
        if (!ventana_) return false;
        espera_evento(ESPERA_OCIO_MS);
    }
    return true;
}

void AnfitrionVentana::espera(unsigned ms) {
    const auto hasta = Reloj::now() + std::chrono::milliseconds(ms);
    for (;;) {
        atiende_pendientes();
        presenta_si_toca();
        const auto falta = hasta - Reloj::now();
        if (falta <= Reloj::duration::zero()) return;
        if (!ventana_) {
            std::this_thread::sleep_for(falta);
            return;
        }
        int t = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(falta).count());
        if (t == 0) {
            // Menos de un milisegundo: SDL no espera tan poco.
            std::this_thread::sleep_for(falta);
            continue;
        }
        if (toca_presentar()) t = std::max(1, std::min(t, ms_hasta_poder_presentar()));
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, t)) atiende(e);
    }
}

}  // namespace

std::unique_ptr<Anfitrion> crea_anfitrion_ventana(OpcionesVentana o) {
    return std::make_unique<AnfitrionVentana>(std::move(o));
}

}  // namespace plataforma
