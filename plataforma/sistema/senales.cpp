#include "plataforma/sistema/senales.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <initializer_list>

namespace plataforma::senales {

namespace {

volatile sig_atomic_t llegada = 0;
int tubo[2] = {-1, -1};
void (*volatile restaura_terminal)() = nullptr;

// Las que terminan el programa si nadie las maneja, salvo SIGKILL, que no se
// puede manejar, y SIGINT y SIGTERM, que tienen lo suyo. Las de tiempo real
// se añaden al instalar: SIGRTMIN no es una constante.
constexpr std::array MORTALES{SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS, SIGFPE,
                              SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGSTKFLT, SIGXCPU,
                              SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};

// Muere por `senal` con el terminal en su modo. La señal está bloqueada
// mientras corre el manejador: la que se lanza llega al volver, ya con la
// acción de siempre (y su volcado de memoria si lo lleva).
void muere(int senal) {
    if (void (*r)() = restaura_terminal) r();
    signal(senal, SIG_DFL);
    raise(senal);
}

void al_llegar(int senal) {
    if (llegada != 0) {
        // La segunda: el programa no ha llegado a atender la primera.
        muere(senal);
        return;
    }
    llegada = senal;
    if (tubo[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = write(tubo[1], &c, 1);
    }
}

// Pone el manejador salvo si quien lanzó el programa la ignora (nohup): él
// sigue mandando. Con `solo_la_de_siempre`, tampoco si ya tiene otro: los de
// los sanitizadores (SIGSEGV, SIGBUS …) siguen dando su informe.
void maneja(int senal, void (*manejador)(int), bool solo_la_de_siempre) {
    struct sigaction antes {};
    if (sigaction(senal, nullptr, &antes) != 0) return;
    const bool sin_manejador = (antes.sa_flags & SA_SIGINFO) == 0;
    if (sin_manejador && antes.sa_handler == SIG_IGN) return;
    if (solo_la_de_siempre && !(sin_manejador && antes.sa_handler == SIG_DFL)) return;
    struct sigaction sa {};
    sa.sa_handler = manejador;
    sigemptyset(&sa.sa_mask);
    // Las lecturas y escrituras siguen solas; las esperas con poll vuelven.
    sa.sa_flags = SA_RESTART;
    sigaction(senal, &sa, nullptr);
}

}  // namespace

void instala() {
    if (tubo[0] < 0 && pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) tubo[0] = tubo[1] = -1;
    for (const int senal : {SIGINT, SIGTERM}) maneja(senal, al_llegar, false);
    for (const int senal : MORTALES) maneja(senal, muere, true);
    for (int senal = SIGRTMIN; senal <= SIGRTMAX; ++senal) maneja(senal, muere, true);
}

void atiende() {
    if (llegada != 0) std::exit(128 + llegada);
}

bool pendiente() { return llegada != 0; }

int descriptor() { return tubo[0]; }

bool espera(int fd, int ms) {
    std::array<pollfd, 2> p{{{fd, POLLIN, 0}, {tubo[0], POLLIN, 0}}};
    const int n = poll(p.data(), tubo[0] >= 0 ? 2 : 1, ms);
    atiende();
    return n > 0 && p[0].revents != 0;
}

void al_morir(void (*restaura)()) { restaura_terminal = restaura; }

}  // namespace plataforma::senales
