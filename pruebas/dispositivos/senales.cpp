// Las señales de fin: la primera se apunta y la atiende quien espera; una
// segunda acaba el programa en el acto, aunque esté atascado fuera de toda
// espera (una llamada de SDL o de X que no vuelve).
#include "plataforma/sistema/senales.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// El estado de un hijo que acabe antes del plazo; -1 si sigue vivo.
int espera_hijo(pid_t hijo, std::chrono::milliseconds plazo) {
    const auto fin = std::chrono::steady_clock::now() + plazo;
    do {
        int st = 0;
        if (waitpid(hijo, &st, WNOHANG) == hijo) return WIFSIGNALED(st) ? 128 + WTERMSIG(st) : WEXITSTATUS(st);
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < fin);
    return -1;
}

TEST(Senales, LaSegundaAcabaAunqueNadieAtiendaLaPrimera) {
    struct Caso {
        int primera, segunda, estado;
    };
    for (const Caso c : {Caso{SIGTERM, SIGTERM, 143}, Caso{SIGINT, SIGINT, 130}, Caso{SIGTERM, SIGINT, 130}}) {
        SCOPED_TRACE(c.primera * 100 + c.segunda);
        int listo[2];
        ASSERT_EQ(pipe(listo), 0);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            plataforma::senales::instala();
            [[maybe_unused]] const ssize_t n = write(listo[1], "x", 1);
            // Atascado: nunca pregunta si llegó una señal.
            for (;;) pause();
        }
        close(listo[1]);
        char b = 0;
        ASSERT_EQ(read(listo[0], &b, 1), 1);
        close(listo[0]);
        kill(hijo, c.primera);
        EXPECT_EQ(espera_hijo(hijo, 300ms), -1) << "la primera no debe cortar nada a medias";
        kill(hijo, c.segunda);
        const int estado = espera_hijo(hijo, 2s);
        if (estado < 0) {
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        EXPECT_EQ(estado, c.estado);
    }
}

}  // namespace
