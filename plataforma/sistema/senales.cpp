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

volatile sig_atomic_t pendiente = 0;
int tubo[2] = {-1, -1};

void al_llegar(int senal) {
    if (pendiente != 0) {
        // La segunda: el programa no ha llegado a atender la primera.
        signal(senal, SIG_DFL);
        raise(senal);
        return;
    }
    pendiente = senal;
    if (tubo[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = write(tubo[1], &c, 1);
    }
}

}  // namespace

void instala() {
    if (tubo[0] < 0 && pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) tubo[0] = tubo[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = al_llegar;
    sigemptyset(&sa.sa_mask);
    // Las lecturas y escrituras siguen solas; las esperas con poll vuelven.
    sa.sa_flags = SA_RESTART;
    for (const int senal : {SIGINT, SIGTERM}) {
        // Quien lanzó el programa ignorando la señal (nohup) sigue mandando.
        struct sigaction antes {};
        if (sigaction(senal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN) continue;
        sigaction(senal, &sa, nullptr);
    }
}

void atiende() {
    if (pendiente != 0) std::exit(128 + pendiente);
}

int descriptor() { return tubo[0]; }

bool espera(int fd, int ms) {
    std::array<pollfd, 2> p{{{fd, POLLIN, 0}, {tubo[0], POLLIN, 0}}};
    const int n = poll(p.data(), tubo[0] >= 0 ? 2 : 1, ms);
    atiende();
    return n > 0 && p[0].revents != 0;
}

}  // namespace plataforma::senales
