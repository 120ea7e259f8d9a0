#include "plataforma/anfitriones/ventana/x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace plataforma::x11 {

namespace {

SDL_Window* sdl = nullptr;
Window vigilada = 0;
bool ventana_perdida = false;
bool conexion_perdida = false;
bool callar = false;  // la ventana se está cerrando: lo que llegue es de ella

bool datos(SDL_Window* v, Display*& pantalla, Window& id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!v || !SDL_GetWindowWMInfo(v, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    pantalla = info.info.x11.display;
    id = info.info.x11.window;
    return pantalla != nullptr;
}

// Lo que llega de una ventana destruida se apunta y se decide después, fuera
// de SDL: puede que SDL la haya rehecho con otro identificador (lo hace para
// volcarla por OpenGL) y entonces no se ha perdido nada.
Window destruida = 0;
bool apunta(Window id) {
    if (vigilada == 0 || id != vigilada) return false;
    destruida = id;
    return true;
}

// Los errores de X no terminan el programa: los que vienen de la ventana
// perdida se callan y marcan el final; los demás se cuentan en una línea.
int al_error(Display*, XErrorEvent* e) {
    if (ventana_perdida || callar || (destruida != 0 && e->resourceid == destruida)) return 0;
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && apunta(e->resourceid)) return 0;
    std::fprintf(stderr, "pantalla X: error %d en la petición %d.%d (sin efecto)\n", e->error_code, e->request_code,
                 e->minor_code);
    return 0;
}

// Sin conexión no hay ventana: el programa termina como al cerrarla.
int al_perder_conexion(Display*) {
    static bool dentro = false;
    conexion_perdida = ventana_perdida = true;
    if (dentro) {
        std::fflush(nullptr);
        _exit(0);
    }
    dentro = true;
    std::exit(0);
}

int filtra(void*, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* m = e->syswm.msg;
    if (m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == DestroyNotify &&
        apunta(m->msg.x11.event.xdestroywindow.window))
        return 1;
    return 0;
}

}  // namespace

void pon_manejadores() {
    XSetErrorHandler(al_error);
    XSetIOErrorHandler(al_perder_conexion);
}

void vigila(SDL_Window* v) {
    Display* p = nullptr;
    Window id = 0;
    sdl = v;
    destruida = 0;
    vigilada = datos(v, p, id) ? id : 0;
    ventana_perdida = callar = false;
    // El aviso de destrucción llega como evento de sistema; de esos, sólo
    // ése entra en la cola (los demás despertarían la espera para nada).
    SDL_SetEventFilter(filtra, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, vigilada != 0 ? SDL_ENABLE : SDL_DISABLE);
}

void olvida(SDL_Window* v) {
    Display* p = nullptr;
    Window id = 0;
    if (!conexion_perdida && datos(v, p, id)) XSync(p, False);
    callar = true;
    vigilada = 0;
    sdl = nullptr;
}

bool perdida() {
    if (destruida != 0 && !ventana_perdida) {
        Display* p = nullptr;
        Window ahora = 0;
        if (datos(sdl, p, ahora) && ahora != destruida)
            vigilada = ahora;
        else
            ventana_perdida = true;
        destruida = 0;
    }
    return ventana_perdida;
}
bool sin_conexion() { return conexion_perdida; }

bool sigue(SDL_Window* v) {
    Display* p = nullptr;
    Window id = 0;
    if (conexion_perdida) return false;
    if (!datos(v, p, id)) return true;  // no es de X: nada que preguntar
    // Si ya no existe, el error llega a al_error, que lo apunta callado.
    XWindowAttributes a{};
    if (XGetWindowAttributes(p, id, &a) == 0 && destruida == 0) destruida = id;
    return !perdida();
}

int descriptor(SDL_Window* v) {
    Display* p = nullptr;
    Window id = 0;
    if (conexion_perdida || !datos(v, p, id)) return -1;
    return ConnectionNumber(p);
}

bool coloca_sin_gestor(SDL_Window* v, const SDL_Rect& r) {
    Display* p = nullptr;
    Window id = 0;
    if (conexion_perdida || !datos(v, p, id)) return false;
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "WM_S%d", DefaultScreen(p));
    if (XGetSelectionOwner(p, XInternAtom(p, nombre, False)) != None) return false;
    XMoveResizeWindow(p, id, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    XRaiseWindow(p, id);
    XFlush(p);
    return true;
}

}  // namespace plataforma::x11
