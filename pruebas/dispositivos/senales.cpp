// Las señales de fin: la primera se apunta y la atiende quien espera; una
// segunda acaba el programa en el acto, aunque esté atascado fuera de toda
// espera (una llamada de SDL o de X que no vuelve). Cualquier señal que acabe
// un programa deja el terminal como estaba.
#include "plataforma/sistema/senales.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "apoyo/sesion.h"
#include "plataforma/sistema/disco.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Tope para lo que tiene que pasar: holgado, que con la máquina muy cargada
// un proceso puede tardar mucho en correr.
constexpr auto PLAZO = 90s;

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

// La señal ya no está pendiente en el hijo: se la entregó el núcleo (su
// manejador ya corre o corrió). Dos señales iguales pendientes serían una sola.
bool entregada(pid_t hijo, int senal) {
    std::ifstream f("/proc/" + std::to_string(hijo) + "/status");
    const unsigned long long bit = 1ull << (senal - 1);
    for (std::string l; std::getline(f, l);)
        if ((l.starts_with("SigPnd:") || l.starts_with("ShdPnd:")) && (std::stoull(l.substr(7), nullptr, 16) & bit))
            return false;
    return true;
}

bool espera_entrega(pid_t hijo, int senal) {
    const auto fin = std::chrono::steady_clock::now() + PLAZO;
    while (!entregada(hijo, senal))
        if (std::chrono::steady_clock::now() > fin)
            return false;
        else
            std::this_thread::sleep_for(1ms);
    return true;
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
        // La segunda, sólo cuando la primera ya llegó: si no, con el hijo sin
        // correr todavía, dos SIGTERM pendientes se quedan en uno.
        EXPECT_TRUE(espera_entrega(hijo, c.primera));
        EXPECT_EQ(espera_hijo(hijo, 300ms), -1) << "la primera no debe cortar nada a medias";
        kill(hijo, c.segunda);
        const int estado = espera_hijo(hijo, PLAZO);
        if (estado < 0) {
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        EXPECT_EQ(estado, c.estado);
    }
}

// Una señal de fin que llega mientras se escribe el temporal: el fichero
// viejo se queda, el temporal se borra y el programa termina con su estado.
TEST(Senales, LaQueLlegaMientrasSeSustituyeUnFicheroDejaElViejo) {
    pruebas::Sesion s;
    s.escribe("f", "viejo");
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        plataforma::senales::instala();
        plataforma::sistema::sustituye_fichero(s.dir() / "f", [](int fd) {
            kill(getpid(), SIGTERM);
            return plataforma::sistema::escribe_todo(fd, "nuevo", 5);
        });
        _exit(0);
    }
    EXPECT_EQ(espera_hijo(hijo, PLAZO), 143);
    EXPECT_EQ(s.lee("f"), "viejo");
    for (const auto& e : std::filesystem::directory_iterator(s.dir())) EXPECT_EQ(e.path().filename(), "f");
}

// Sin pantalla gráfica, dibujo escribe el error y espera una tecla con el
// terminal en modo crudo (sin eco, sin líneas). Muera por la señal que muera,
// el terminal (aquí un pseudoterminal) vuelve a su modo, y el estado es el de
// esa señal: muerto por ella, o 128 + ella las de fin.
TEST(Senales, ElTerminalVuelveASuModoTrasCualquierSenal) {
    for (const int senal : {SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(senal));
        pruebas::Sesion s;
        const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0) GTEST_SKIP() << "no hay pseudoterminales: " << strerror(errno);
        ASSERT_EQ(grantpt(maestro), 0);
        ASSERT_EQ(unlockpt(maestro), 0);
        const std::string nombre = ptsname(maestro);
        // Abierto también aquí: el modo del terminal se lee después de que muera.
        const int esclavo = open(nombre.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(esclavo, 0);
        const std::string programa = std::string(DIR_BIN) + "/dibujo";
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            setsid();
            const int t = open(nombre.c_str(), O_RDWR);
            if (t < 0 || chdir(s.dir().c_str()) != 0) _exit(126);
            dup2(t, 0);
            dup2(t, 1);
            dup2(t, 2);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            const rlimit sin_volcado{0, 0};
            setrlimit(RLIMIT_CORE, &sin_volcado);
            execl(programa.c_str(), programa.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Hasta que el terminal está crudo, leyendo lo que escribe.
        std::string salida;
        termios t{};
        const auto limite = std::chrono::steady_clock::now() + PLAZO;
        bool crudo = false;
        while (!crudo && std::chrono::steady_clock::now() < limite) {
            pollfd p{maestro, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char b[256];
                const ssize_t n = read(maestro, b, sizeof b);
                if (n > 0) salida.append(b, static_cast<std::size_t>(n));
            }
            crudo = salida.find("ERROR:No se pudo inicializar el modo gr") != std::string::npos &&
                    tcgetattr(esclavo, &t) == 0 && (t.c_lflag & ECHO) == 0;
        }
        EXPECT_TRUE(crudo) << salida;
        kill(hijo, senal);
        int estado = espera_hijo(hijo, PLAZO);
        if (estado < 0) {
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        EXPECT_EQ(estado, 128 + senal);
        ASSERT_EQ(tcgetattr(esclavo, &t), 0);
        EXPECT_NE(t.c_lflag & ECHO, 0u) << "sin eco";
        EXPECT_NE(t.c_lflag & ICANON, 0u) << "sin líneas";
        EXPECT_NE(t.c_iflag & ICRNL, 0u);
        close(esclavo);
        close(maestro);
    }
}

}  // namespace
