#include "plataforma/anfitriones/ventana/ventana.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <tuple>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "plataforma/anfitriones/entrada.h"
#include "plataforma/anfitriones/ventana/icono.h"
#include "plataforma/anfitriones/ventana/sonido.h"
#include "plataforma/anfitriones/ventana/x11.h"
#include "plataforma/cp437.h"
#include "plataforma/dispositivos/puntero.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/fuentes/fuentes.h"
#include "plataforma/pantalla.h"
#include "plataforma/sistema/senales.h"

namespace plataforma {

namespace {

namespace d = dispositivos;

// Los códigos físicos de SDL son los usos del teclado USB que traduce el teclado.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_F1 == 58);
static_assert(SDL_SCANCODE_INSERT == 73 && SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_1 == 89);
static_assert(SDL_SCANCODE_KP_PERIOD == 99 && SDL_SCANCODE_KP_ENTER == 88);

// Con el programa ocioso, cada pregunta espera un evento; la espera empieza
// corta y se dobla mientras no llega nada, hasta la más larga. Un evento que
// llega despierta la espera en el acto y la vuelve a dejar corta.
constexpr int ESPERA_OCIO_MS = 16;
constexpr int ESPERA_OCIO_MAXIMA_MS = 250;
// Sin ventana (modo texto) la espera de ocio es fija.
constexpr auto ESPERA_SIN_VENTANA = std::chrono::milliseconds(20);
// Un programa que no queda ocioso (siempre tiene novedades) presenta lo que
// lleve este tiempo cambiado; uno que queda ocioso lo presenta al quedarse.
constexpr auto ATRASO_MAXIMO = std::chrono::milliseconds(4);
// Tras un salto del puntero, el tiempo en que los movimientos que aún llegan
// de antes del salto no cuentan.
constexpr auto VIGENCIA_SALTO = std::chrono::milliseconds(100);
// Lo que el aviso de una captura queda a la vista.
constexpr auto DURACION_AVISO = std::chrono::seconds(2);
// Se deja sitio para la barra de título del gestor de ventanas.
constexpr int ALTO_TITULO = 40;

using Reloj = std::chrono::steady_clock;

bool es_falso(std::string_view nombre) {
    return nombre == "offscreen" || nombre == "dummy" || nombre == "evdev";
}

// Sin carpeta de ejecución no hay compositor de Wayland al que llegar, y la
// biblioteca de Wayland lo diría en inglés por la salida de errores.
bool sin_wayland(std::string_view nombre) {
    if (nombre != "wayland") return false;
    const char* carpeta = SDL_getenv("XDG_RUNTIME_DIR");
    const char* pantalla = SDL_getenv("WAYLAND_DISPLAY");
    return !(carpeta && *carpeta) && !(pantalla && *pantalla == '/');
}

// Los milisegundos que faltan hasta t, redondeados hacia arriba (0 si ya pasó).
int ms_hasta(Reloj::time_point t) {
    const auto falta = t - Reloj::now();
    if (falta <= Reloj::duration::zero()) return 0;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(falta).count()) + 1;
}

// Duerme ese tiempo, salvo que llegue una señal de fin: entonces termina.
void duerme(std::chrono::nanoseconds t) {
    senales::espera(-1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(t).count()));
}

// Los mensajes de SDL salen en una línea propia, marcados como suyos.
void registra_sdl(void*, int, SDL_LogPriority, const char* mensaje) {
    std::fprintf(stderr, "aviso de SDL: %s\n", mensaje);
}

// Una señal de fin despierta la espera de eventos de SDL, que no vuelve por
// EINTR: un hilo espera el aviso de la señal y mete un evento en la cola.
struct Despertador {
    std::mutex cerrojo;
    bool activo = false;  // hay cola de eventos en la que meterlo
    Uint32 tipo = 0;
};
Despertador despertador;

void vigila_senales() {
    static std::once_flag una;
    std::call_once(una, [] {
        if (senales::descriptor() < 0) return;
        std::thread([] {
            pollfd p{senales::descriptor(), POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            const std::lock_guard<std::mutex> l(despertador.cerrojo);
            if (!despertador.activo) return;
            SDL_Event e{};
            e.type = despertador.tipo;
            SDL_PushEvent(&e);
        }).detach();
    });
}

// Una fila a la copia de lo presentado (`d` alineada a 16). Sin pasar por la
// caché: esa copia sólo se vuelve a leer al fotograma siguiente, cuando ya
// no está en ella, y así no se trae cada línea de memoria para sobrescribirla.
void guarda_fila(std::uint8_t* d, const std::uint8_t* o) {
#if defined(__x86_64__)
    for (int x = 0; x < ANCHO; x += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(d + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + x)));
#else
    std::memcpy(d, o, ANCHO);
#endif
}

// Como se ve ahora el puntero del controlador.
struct VistaPuntero {
    bool visible = false;
    int x = 0, y = 0;
    friend bool operator==(const VistaPuntero&, const VistaPuntero&) = default;
};

// El aviso del anfitrión, en bytes 437, sobre la pantalla hasta `hasta`.
struct Aviso {
    std::string texto;
    Reloj::time_point hasta{};
    bool activo(Reloj::time_point ahora) const { return !texto.empty() && ahora < hasta; }
};

// Caja del aviso, en píxeles de la pantalla: abajo a la izquierda, con la
// letra de 8x16 de la consola.
constexpr int ANCHO_LETRA = 8, ALTO_LETRA = 16;
constexpr int MARGEN_AVISO = 4, RELLENO_AVISO = 4;
constexpr int ALTO_AVISO = ALTO_LETRA + 2 * RELLENO_AVISO;
constexpr int Y_AVISO = ALTO - MARGEN_AVISO - ALTO_AVISO;
constexpr std::size_t LETRAS_AVISO = (ANCHO - 2 * (MARGEN_AVISO + RELLENO_AVISO)) / ANCHO_LETRA;
constexpr std::uint8_t FONDO_AVISO = 1, LETRA_AVISO = 15;

// El uso del teclado USB de una tecla pulsada. Las letras van por la que
// está rotulada en la distribución en uso (Ctrl+Z es la tecla de la Z también
// en un teclado francés), las demás por su sitio.
int uso_de(const SDL_Keysym& k) {
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) return SDL_SCANCODE_A + static_cast<int>(k.sym - SDLK_a);
    return k.scancode;
}

class AnfitrionVentana final : public Anfitrion {
public:
    explicit AnfitrionVentana(OpcionesVentana o) : o_(std::move(o)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // La superficie de la ventana se vuelca por memoria compartida de X;
        // sin esto SDL prueba OpenGL para decidir cómo, y eso solo carga cien
        // megas de bibliotecas. La variable SDL_FRAMEBUFFER_ACCELERATION lo cambia.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        SDL_LogSetOutputFunction(registra_sdl, nullptr);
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
    void alterna_pantalla_completa() override { pon_pantalla_completa(!completa_); }
    void avisa(const std::string& texto) override;
    void termina() override;

private:
    std::string inicia_video();
    bool crea_ventana();
    void pon_pantalla_completa(bool si);
    bool nitido(int w, int h) const { return usa_nitido(o_.escalado, completa_, w, h); }
    EnVentana en_ventana() const;
    void atiende(const SDL_Event& e);
    void atiende_pendientes();
    void mira_perdida() const;
    bool espera_evento(int ms);
    bool siguiente_evento(int ms, SDL_Event& e);
    void espera_de_ocio();
    VistaPuntero vista() const { return {d::raton().visible(), d::raton().x(), d::raton().y()}; }
    bool toca_presentar() const;
    void presenta();
    void compone(bool todo, std::array<bool, ALTO>& cambiadas, Escalador::Filas& filas);
    void presenta_si_toca();
    void presenta_si_atrasado();
    int ms_hasta_poder_presentar() const;
    Entrada mueve_desde(int wx, int wy) const;
    bool da_entrada();
    void vuelta_ociosa();

    OpcionesVentana o_;
    Reloj::time_point inicio_ = Reloj::now();
    bool video_ = false;
    SDL_Window* ventana_ = nullptr;
    bool completa_ = false;
    SDL_Rect normal_{};  // la ventana antes de pasar a pantalla completa
    // Presentación: la pantalla compuesta (con el puntero y el aviso) que se
    // presentó, para escribir en la salida sólo las filas que cambian.
    static_assert(ANCHO % 16 == 0);
    alignas(64) std::array<std::uint8_t, ANCHO * ALTO> compuesta_{};
    bool compuesta_valida_ = false;
    std::uint64_t version_presentada_ = 0;
    VistaPuntero presentado_{};
    bool aviso_presentado_ = false;
    Escalador escalador_;
    bool escalador_listo_ = false;
    SDL_Surface* lienzo_ = nullptr;   // la superficie en la que se escribió
    SDL_Surface* sombra_ = nullptr;   // de 32 bits, si la de la ventana no lo es
    std::array<std::uint32_t, 16> colores_{};
    bool forzar_ = true;
    Reloj::time_point ultima_ = Reloj::time_point{};
    Reloj::duration periodo_ = std::chrono::microseconds(16667);
    bool cambio_visto_ = false;
    Reloj::time_point cambio_desde_{};
    int espera_ocio_ms_ = ESPERA_OCIO_MS;
    Aviso aviso_;
    bool salto_activo_ = false;
    int salto_x_ = 0, salto_y_ = 0;
    Reloj::time_point salto_hasta_{};
    Ocio ocio_;
    ColaEntrada entrada_;
    SonidoSdl sonido_;
};

// --- Vídeo y ventana -----------------------------------------------------

std::string AnfitrionVentana::inicia_video() {
    if (video_) return {};
    x11::pon_manejadores();
    // SDL se conforma sin decirlo con un controlador invisible cuando no hay
    // pantalla; eso, salvo que se pida por su nombre, es no tener pantalla.
    const char* pedido = SDL_getenv("SDL_VIDEODRIVER");
    std::string motivos;
    if (pedido && *pedido) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        video_ = true;
    }
    for (int i = 0; !video_ && i < SDL_GetNumVideoDrivers(); ++i) {
        const char* nombre = SDL_GetVideoDriver(i);
        if (!nombre || es_falso(nombre) || sin_wayland(nombre)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nombre);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            video_ = true;
            break;
        }
        if (!motivos.empty()) motivos += "; ";
        motivos += std::string(nombre) + ": " + SDL_GetError();
    }
    if (!video_) return motivos.empty() ? "no hay ningún controlador de vídeo" : motivos;
    const std::lock_guard<std::mutex> l(despertador.cerrojo);
    if (despertador.tipo == 0) despertador.tipo = SDL_RegisterEvents(1);
    despertador.activo = despertador.tipo != static_cast<Uint32>(-1);
    vigila_senales();
    return {};
}

// La ventana y todo lo que se decide al crearla: su tamaño, la pantalla
// completa y lo que vigila el anfitrión de X.
bool AnfitrionVentana::crea_ventana() {
    SDL_Rect util{0, 0, ANCHO, ALTO + ALTO_TITULO};
    const bool hay_util = SDL_GetDisplayUsableBounds(0, &util) == 0;
    const int ancho_util = util.w, alto_util = util.h - ALTO_TITULO;
    const int cabe = escala_entera(ancho_util, alto_util);
    int w = ANCHO, h = ALTO;
    if (o_.escala > 0) {
        int k = o_.escala;
        if (hay_util && k > cabe) {
            std::fprintf(stderr, "%s: --escala %d no cabe en el escritorio (%dx%d); se usa %d\n", o_.programa.c_str(),
                         k, util.w, util.h, cabe);
            k = cabe;
        }
        w = ANCHO * k;
        h = ALTO * k;
    } else if (hay_util) {
        const Disposicion d = dispone(ancho_util, alto_util, usa_nitido(o_.escalado, false, ancho_util, alto_util));
        w = std::max(ANCHO, d.ancho);
        h = std::max(ALTO, d.alto);
    }
    // Nítida en un escritorio escalado: la salida en píxeles de verdad, no
    // agrandada después por el compositor.
    Uint32 banderas = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o_.pantalla_completa) banderas |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    ventana_ = SDL_CreateWindow(o_.titulo.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, banderas);
    if (!ventana_) return false;
    pon_icono(ventana_);
    SDL_SetWindowMinimumSize(ventana_, ANCHO, ALTO);
    x11::vigila(ventana_);
    normal_ = {util.x + (util.w - w) / 2, util.y + (util.h - h) / 2, w, h};
    completa_ = o_.pantalla_completa;
    if (completa_) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(ventana_)), &r) == 0)
            x11::coloca_sin_gestor(ventana_, r);
    }
    return true;
}

// Pantalla completa del escritorio; sin gestor de ventanas, el anfitrión
// mueve la ventana él mismo. La disposición se rehace con el tamaño nuevo.
void AnfitrionVentana::pon_pantalla_completa(bool si) {
    if (si == completa_) return;
    if (si) {
        SDL_GetWindowPosition(ventana_, &normal_.x, &normal_.y);
        SDL_GetWindowSize(ventana_, &normal_.w, &normal_.h);
    }
    SDL_SetWindowFullscreen(ventana_, si ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    completa_ = si;
    SDL_Rect r = normal_;
    if (!si || SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(ventana_)), &r) == 0)
        x11::coloca_sin_gestor(ventana_, r);
    forzar_ = true;
}

std::string AnfitrionVentana::abre_pantalla() {
    if (ventana_) return {};
    if (std::string e = inicia_video(); !e.empty()) return e;
    if (!crea_ventana()) {
        std::string e = SDL_GetError();
        cierra_pantalla();
        return e;
    }
    SDL_DisplayMode modo{};
    if (SDL_GetWindowDisplayMode(ventana_, &modo) == 0 && modo.refresh_rate > 0)
        periodo_ = std::chrono::microseconds(1'000'000 / modo.refresh_rate);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    compuesta_valida_ = escalador_listo_ = false;
    forzar_ = true;
    ultima_ = Reloj::time_point{};
    int x = 0, y = 0;
    if (puntero_anfitrion(x, y)) d::raton().mueve(x, y);
    // El primer fotograma ya lleva lo que el programa dibuje al empezar: se
    // presenta cuando pregunte o espere por primera vez.
    return {};
}

void AnfitrionVentana::cierra_pantalla() {
    // Sin conexión, o sin la ventana, no queda nada que pedirle a X: SDL la
    // destruiría (también al cerrar el vídeo) esperando un aviso que no llega.
    if (x11::sin_conexion() || (ventana_ && !x11::sigue(ventana_))) return;
    if (sombra_) SDL_FreeSurface(sombra_);
    sombra_ = lienzo_ = nullptr;
    if (ventana_) {
        x11::olvida(ventana_);
        SDL_DestroyWindow(ventana_);
    }
    ventana_ = nullptr;
    if (video_) {
        {
            const std::lock_guard<std::mutex> l(despertador.cerrojo);
            despertador.activo = false;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    video_ = false;
    salto_activo_ = false;
    entrada_.vacia_todo();
    aviso_ = {};
}

void AnfitrionVentana::termina() {
    sonido_.cierra();
    if (x11::sin_conexion() || (ventana_ && !x11::sigue(ventana_))) return;
    cierra_pantalla();
    SDL_Quit();
}

// --- Coordenadas ---------------------------------------------------------

// La salida se mide en píxeles (los del drawable, más que puntos en un
// escritorio escalado) y el ratón en puntos de la ventana.
EnVentana AnfitrionVentana::en_ventana() const {
    int w = ANCHO, h = ALTO, pw = ANCHO, ph = ALTO;
    if (ventana_) {
        SDL_GetWindowSize(ventana_, &w, &h);
        SDL_GetWindowSizeInPixels(ventana_, &pw, &ph);
    }
    return {dispone(pw, ph, nitido(pw, ph)), w, h};
}

bool AnfitrionVentana::puntero_anfitrion(int& x, int& y) {
    if (!ventana_ || SDL_GetMouseFocus() != ventana_) return false;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    std::tie(x, y) = en_ventana().a_pantalla(wx, wy);
    return true;
}

Entrada AnfitrionVentana::mueve_desde(int wx, int wy) const {
    const auto [x, y] = en_ventana().a_pantalla(wx, wy);
    return {.tipo = Entrada::Tipo::Mueve, .x = x, .y = y};
}

void AnfitrionVentana::salta_puntero(int x, int y) {
    if (!ventana_ || SDL_GetMouseFocus() != ventana_) return;
    const auto [wx, wy] = en_ventana().a_ventana(x, y);
    int ax = 0, ay = 0;
    SDL_GetMouseState(&ax, &ay);
    if (ax == wx && ay == wy) return;
    SDL_WarpMouseInWindow(ventana_, wx, wy);
    // Su propio evento de movimiento, y los que llegaran de antes (también
    // los ya apuntados), no deben devolver el puntero atrás.
    entrada_.olvida_movimientos();
    salto_activo_ = true;
    salto_x_ = wx;
    salto_y_ = wy;
    salto_hasta_ = Reloj::now() + VIGENCIA_SALTO;
}

// --- Capturas y avisos -----------------------------------------------------

// El aviso va a la salida de errores y, un rato, sobre la ventana: lo dibuja
// el anfitrión al presentar, así nunca entra en la pantalla ni en una captura.
void AnfitrionVentana::avisa(const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    aviso_.texto = utf8_a_cp437(texto).substr(0, LETRAS_AVISO);
    aviso_.hasta = Reloj::now() + DURACION_AVISO;
}

// --- Eventos ---------------------------------------------------------------

// Otro cliente destruyó la ventana (o se fue la conexión): como cerrarla.
void AnfitrionVentana::mira_perdida() const {
    if (x11::perdida()) std::exit(0);
}

// Un evento de SDL, en cuanto llega: los de la ventana se atienden ya; la
// entrada (también las teclas del anfitrión) se apunta en orden y el programa
// la recibe después, de una en una (da_entrada).
void AnfitrionVentana::atiende(const SDL_Event& e) {
    senales::atiende();
    switch (e.type) {
    case SDL_QUIT: std::exit(0);
    case SDL_SYSWMEVENT: break;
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
        entrada_.mete(mueve_desde(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                      : e.button.button == SDL_BUTTON_RIGHT  ? 1
                      : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
        if (b < 0) break;
        // Primero el puntero a su sitio, y en otra vuelta la pulsación.
        if (!salto_activo_) entrada_.mete(mueve_desde(e.button.x, e.button.y));
        entrada_.mete({.tipo = e.type == SDL_MOUSEBUTTONDOWN ? Entrada::Tipo::Baja : Entrada::Tipo::Sube, .boton = b});
        break;
    }
    case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        const d::Modificadores m{(k.mod & KMOD_CTRL) != 0, (k.mod & KMOD_ALT) != 0, (k.mod & KMOD_NUM) != 0,
                                 (k.mod & KMOD_SHIFT) != 0};
        const int u = uso_de(k);
        // Las teclas del anfitrión no llegan al programa.
        if (const auto h = d::tecla_anfitrion(u, m)) {
            if (!e.key.repeat || d::se_repite(*h))
                entrada_.mete({.tipo = Entrada::Tipo::Anfitrion, .anfitrion = *h});
        } else if (const auto t = d::tecla_fisica(u, m)) {
            entrada_.mete({.tipo = Entrada::Tipo::Tecla, .tecla = *t});
        }
        break;
    }
    case SDL_TEXTINPUT:
        d::teclas_de_texto(e.text.text,
                           [this](d::Tecla t) { entrada_.mete({.tipo = Entrada::Tipo::Tecla, .tecla = t}); });
        break;
    default: break;
    }
    mira_perdida();
}

void AnfitrionVentana::atiende_pendientes() {
    senales::atiende();
    if (!ventana_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) atiende(e);
    mira_perdida();
}

// Una entrada apuntada, la más antigua; false si no hay. Vuelve a empezar la
// cuenta de ocio: la siguiente no llega hasta que el programa haya visto
// ésta y quede ocioso otra vez.
bool AnfitrionVentana::da_entrada() {
    const std::optional<Entrada> e = entrada_.saca();
    if (!e) return false;
    entrega(*e);
    ocio_.reinicia();
    return true;
}

// Una vuelta ociosa: la entrada que espera, o la que llegue en la espera.
void AnfitrionVentana::vuelta_ociosa() {
    presenta_si_toca();
    if (!da_entrada()) {
        espera_de_ocio();
        da_entrada();
    }
}

// --- Presentación ------------------------------------------------------------

bool AnfitrionVentana::toca_presentar() const {
    if (!ventana_) return false;
    return forzar_ || !compuesta_valida_ || version_presentada_ != pantalla().version || !(vista() == presentado_) ||
           aviso_.activo(Reloj::now()) != aviso_presentado_;
}

int AnfitrionVentana::ms_hasta_poder_presentar() const { return ms_hasta(ultima_ + periodo_); }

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

// La pantalla con el aviso y la flecha encima, fila a fila; marca las filas
// que difieren de lo último presentado (todas si `todo`) y deja en `filas`
// dónde está cada una: las que no llevan nada encima, en la pantalla misma,
// que es de donde se convierten (la copia de lo presentado sólo sirve para
// comparar). Si la pantalla no ha cambiado, sólo se miran las filas del
// puntero y del aviso, los de ahora y los presentados.
void AnfitrionVentana::compone(bool todo, std::array<bool, ALTO>& cambiadas, Escalador::Filas& filas) {
    const Pantalla& p = pantalla();
    const VistaPuntero v = vista();
    const bool con_aviso = aviso_.activo(Reloj::now());
    const bool misma = !todo && p.version == version_presentada_;
    const int fin_aviso = MARGEN_AVISO + 2 * RELLENO_AVISO + static_cast<int>(aviso_.texto.size()) * ANCHO_LETRA;
    auto en_flecha = [](const VistaPuntero& f, int y) { return f.visible && y >= f.y && y < f.y + d::ALTO_FLECHA; };
    auto en_aviso = [](bool hay, int y) { return hay && y >= Y_AVISO && y < Y_AVISO + ALTO_AVISO; };
    std::array<std::uint8_t, ANCHO> fila{};
    for (int y = 0; y < ALTO; ++y) {
        const bool encima = en_flecha(v, y) || en_aviso(con_aviso, y);
        const std::size_t o = static_cast<std::size_t>(y) * ANCHO;
        std::uint8_t* antes = &compuesta_[o];
        const std::uint8_t* nueva = &p.pixeles[o];
        filas[static_cast<std::size_t>(y)] = encima ? antes : nueva;
        if (misma && !encima && !en_flecha(presentado_, y) && !en_aviso(aviso_presentado_, y)) continue;
        if (encima) {
            std::memcpy(fila.data(), nueva, ANCHO);
            if (en_aviso(con_aviso, y)) {
                std::fill(fila.begin() + MARGEN_AVISO, fila.begin() + fin_aviso, FONDO_AVISO);
                const int f = y - Y_AVISO - RELLENO_AVISO;
                for (std::size_t i = 0; f >= 0 && f < ALTO_LETRA && i < aviso_.texto.size(); ++i) {
                    const std::uint8_t bits =
                        fuentes::glifo16(static_cast<unsigned char>(aviso_.texto[i]))[static_cast<std::size_t>(f)];
                    const int x0 = MARGEN_AVISO + RELLENO_AVISO + static_cast<int>(i) * ANCHO_LETRA;
                    for (int b = 0; b < ANCHO_LETRA; ++b)
                        if (bits & (0x80 >> b)) fila[static_cast<std::size_t>(x0 + b)] = LETRA_AVISO;
                }
            }
            // La flecha no sale de la pantalla emulada, como en el PC.
            if (en_flecha(v, y)) {
                const std::string_view forma = d::FLECHA[static_cast<std::size_t>(y - v.y)];
                for (int i = 0; i < d::ANCHO_FLECHA && v.x + i < ANCHO; ++i) {
                    const char c = forma[static_cast<std::size_t>(i)];
                    if (c != ' ') fila[static_cast<std::size_t>(v.x + i)] = c == 'X' ? 0 : 15;
                }
            }
            nueva = fila.data();
        }
        if (todo || std::memcmp(antes, nueva, ANCHO) != 0) {
            guarda_fila(antes, nueva);
            cambiadas[static_cast<std::size_t>(y)] = true;
        }
    }
    version_presentada_ = p.version;
    presentado_ = v;
    aviso_presentado_ = con_aviso;
    compuesta_valida_ = true;
}

// Escribe en la superficie de la ventana sólo las filas que cambian y sólo
// vuelca ésas. Las bandas de alrededor se borran cuando cambia la disposición
// (otro tamaño de salida, pantalla completa, una superficie nueva).
void AnfitrionVentana::presenta() {
    if (!ventana_) return;
    SDL_Surface* s = SDL_GetWindowSurface(ventana_);
    if (!s) return;
    SDL_Surface* lienzo = s;
    if (s->format->BytesPerPixel != 4) {
        if (!sombra_ || sombra_->w != s->w || sombra_->h != s->h) {
            if (sombra_) SDL_FreeSurface(sombra_);
            sombra_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
            if (!sombra_) return;
            lienzo_ = nullptr;
        }
        lienzo = sombra_;
    }
    const Disposicion d = dispone(s->w, s->h, nitido(s->w, s->h));
    const bool nueva = forzar_ || lienzo != lienzo_ || !escalador_listo_ || !(d == escalador_.disposicion());
    if (nueva) {
        escalador_.prepara(d);
        escalador_listo_ = true;
        lienzo_ = lienzo;
        for (std::size_t i = 0; i < PALETA.size(); ++i)
            colores_[i] = SDL_MapRGB(lienzo->format, PALETA[i].r, PALETA[i].g, PALETA[i].b);
        SDL_FillRect(lienzo, nullptr, SDL_MapRGB(lienzo->format, 0, 0, 0));
    }
    std::array<bool, ALTO> cambiadas{};
    Escalador::Filas filas{};
    compone(nueva || !compuesta_valida_, cambiadas, filas);
    if (SDL_MUSTLOCK(lienzo)) SDL_LockSurface(lienzo);
    auto* origen = static_cast<std::uint8_t*>(lienzo->pixels) + static_cast<long>(d.y) * lienzo->pitch + d.x * 4;
    const auto tramos = escalador_.escribe(filas, cambiadas, colores_, origen, lienzo->pitch);
    if (SDL_MUSTLOCK(lienzo)) SDL_UnlockSurface(lienzo);
    std::vector<SDL_Rect> rectangulos;
    for (const auto& [desde, hasta] : tramos) rectangulos.push_back({d.x, d.y + desde, d.ancho, hasta - desde});
    if (lienzo != s) {
        if (nueva) SDL_BlitSurface(sombra_, nullptr, s, nullptr);
        for (SDL_Rect r : rectangulos) SDL_BlitSurface(sombra_, &r, s, &r);
    }
    if (nueva)
        SDL_UpdateWindowSurface(ventana_);
    else if (!rectangulos.empty())
        SDL_UpdateWindowSurfaceRects(ventana_, rectangulos.data(), static_cast<int>(rectangulos.size()));
    forzar_ = false;
    cambio_visto_ = false;
    ultima_ = Reloj::now();
}

// --- Esperas -----------------------------------------------------------------

// Espera un evento como mucho ms milisegundos, presentando antes lo que haya
// cambiado (o despertando a tiempo para presentarlo en su refresco, para
// quitar el aviso o para cerrar el sonido callado). Lo que llega se apunta (con lo que venga detrás) sin
// presentar nada: primero lo ve el programa, y lo que dibuje por ello se
// presenta cuando vuelva a quedar ocioso. true si llegó un evento.
bool AnfitrionVentana::espera_evento(int ms) {
    presenta_si_toca();
    sonido_.reposa();
    if (toca_presentar()) ms = std::min(ms, ms_hasta_poder_presentar());
    if (aviso_.activo(Reloj::now())) ms = std::min(ms, ms_hasta(aviso_.hasta));
    if (const int r = sonido_.ms_hasta_reposo(); r >= 0) ms = std::min(ms, r);
    SDL_Event e;
    const bool llego = siguiente_evento(std::max(ms, 1), e);
    if (llego) {
        atiende(e);
        atiende_pendientes();
    }
    mira_perdida();
    return llego;
}

// El siguiente evento, esperándolo como mucho ms. En X se espera en la
// conexión (y en el aviso de las señales) con poll: la espera de SDL recoge
// los eventos de X tres veces por espera, y eso, a cada fotograma de un
// delay, cuesta más que escribir el fotograma. Antes de esperar se recoge lo
// que X ya haya leído, para no dormirse con eventos en su cola.
bool AnfitrionVentana::siguiente_evento(int ms, SDL_Event& e) {
    if (SDL_PollEvent(&e)) return true;
    const int x = x11::descriptor(ventana_);
    if (x < 0) {
        const bool llego = SDL_WaitEventTimeout(&e, ms);
        senales::atiende();
        return llego;
    }
    return senales::espera(x, ms) && SDL_PollEvent(&e);
}

// Una espera de ocio: cada una sin eventos dobla la siguiente.
void AnfitrionVentana::espera_de_ocio() {
    if (espera_evento(espera_ocio_ms_))
        espera_ocio_ms_ = ESPERA_OCIO_MS;
    else
        espera_ocio_ms_ = std::min(2 * espera_ocio_ms_, ESPERA_OCIO_MAXIMA_MS);
}

// La regla de ocio, la del guion: mientras el programa pregunta y hay algo
// nuevo, los eventos sólo se apuntan; cuando lleva Ocio::UMBRAL preguntas sin
// novedad, la pregunta le da una entrada, la que espera o la siguiente que
// llegue. Cada una vuelve a empezar la cuenta.
void AnfitrionVentana::consulta(bool novedad) {
    const bool ocioso = ocio_.cuenta(novedad);
    if (!ocioso) espera_ocio_ms_ = ESPERA_OCIO_MS;
    if (!ventana_) {
        if (ocioso) duerme(ESPERA_SIN_VENTANA);
        senales::atiende();
        return;
    }
    atiende_pendientes();
    if (ocioso)
        vuelta_ociosa();
    else
        presenta_si_atrasado();
}

// Esperando una tecla el programa está ocioso: cada vuelta, una entrada.
bool AnfitrionVentana::espera_tecla() {
    while (!d::teclado().hay()) {
        if (!ventana_) return false;
        atiende_pendientes();
        vuelta_ociosa();
    }
    espera_ocio_ms_ = ESPERA_OCIO_MS;
    return true;
}

void AnfitrionVentana::espera(unsigned ms) {
    const auto hasta = Reloj::now() + std::chrono::milliseconds(ms);
    sonido_.reposa();
    for (;;) {
        presenta_si_toca();
        const auto falta = hasta - Reloj::now();
        if (falta <= Reloj::duration::zero()) break;
        if (!ventana_) {
            duerme(falta);
            break;
        }
        int t = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(falta).count());
        if (t == 0) {
            // Menos de un milisegundo: no se espera tan poco.
            std::this_thread::sleep_for(falta);
            continue;
        }
        if (toca_presentar()) t = std::max(1, std::min(t, ms_hasta_poder_presentar()));
        // Lo que llegue durante el delay se apunta y espera su vuelta.
        SDL_Event e;
        if (siguiente_evento(t, e)) atiende(e);
        mira_perdida();
    }
    senales::atiende();
}

}  // namespace

std::unique_ptr<Anfitrion> crea_anfitrion_ventana(OpcionesVentana o) {
    // Antes de que SDL abra el vídeo, que es cuando lee la clase.
    pon_identidad(o.clase, o.icono);
    return std::make_unique<AnfitrionVentana>(std::move(o));
}

}  // namespace plataforma
