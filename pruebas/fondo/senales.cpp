// fondo --png y --programa atienden SIGTERM y SIGINT mientras dibujan un
// registro largo: terminan enseguida con 143 o 130, sin dejar la salida ni
// un temporal, y la salida que ya había queda como estaba.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/sesion.h"

namespace pruebas {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Topes de reloj, sólo para no colgarse: con la máquina muy cargada un
// proceso tarda muchas veces lo normal. Lo de «enseguida» se mide en tiempo
// de procesador, que no depende de la carga.
constexpr auto PLAZO = 90s;
// Procesador que puede gastar después de la señal, en centésimas de segundo:
// poco al lado de lo que tarda en dibujar el registro entero.
constexpr long CPU_TRAS_LA_SENAL = 200;

// Ruido de píxeles blancos y muchos rellenos de la región que dejan libre:
// segundos de dibujo.
std::string registro_largo() {
    std::string r = "cleardevice();\n";
    unsigned x = 12345;
    for (int i = 0; i < 61440; ++i) {
        x = x * 1103515245u + 12345u;
        const unsigned p = (x & 0x7fffffffu) >> 8;
        if (p % 640 + p / 640 % 480 > 0)
            r += "putpixel(" + std::to_string(p % 640) + "," + std::to_string(p / 640 % 480) + ",15);\n";
    }
    for (int i = 0; i < 60000; ++i) r += "setfillstyle(1," + std::to_string(i % 14 + 1) + ");floodfill(0,0,15);\n";
    return r;
}

// Tiempo de procesador gastado por el proceso, en centésimas.
long cpu_de(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string campo;
    long total = 0;
    for (int i = 1; i <= 15 && f >> campo; ++i)
        if (i == 14 || i == 15) total += std::stol(campo);
    return total;
}

TEST(FondoSenales, TerminaEnSeguidaSinSalidaNiTemporal) {
    struct Caso {
        int senal;
        std::vector<std::string> salidas;  // --png y, si hay, --programa
        bool habia;                        // ya existían
    };
    const Caso casos[] = {
        {SIGTERM, {"fondo.png"}, true},
        {SIGINT, {"fondo.png", "fondo.cpp"}, true},
        {SIGTERM, {"nuevo.png", "nuevo.cpp"}, false},
    };
    const std::string largo = registro_largo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(strsignal(c.senal));
        Sesion s;
        s.escribe("registro.txt", largo);
        if (c.habia)
            for (const std::string& n : c.salidas) s.escribe(n, "lo de antes");
        std::vector<std::string> args{DIR_BIN "/fondo", "registro.txt", "--png", c.salidas[0]};
        if (c.salidas.size() > 1) args.insert(args.end(), {"--programa", c.salidas[1]});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            const int nulo = open("/dev/null", O_RDWR);
            if (chdir(s.dir().c_str()) != 0 || nulo < 0) _exit(126);
            dup2(nulo, 0);
            dup2(nulo, 1);
            alarm(120);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Que ya esté leyendo o dibujando: un tercio de segundo de procesador.
        int st = 0;
        bool vivo = true;
        for (auto limite = std::chrono::steady_clock::now() + PLAZO;
             vivo && cpu_de(hijo) < 30 && std::chrono::steady_clock::now() < limite;)
            if (waitpid(hijo, &st, WNOHANG) == hijo)
                vivo = false;
            else
                std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(vivo) << "fondo acabó antes de la señal: el registro es corto para esta máquina";
        const long cpu_antes = cpu_de(hijo);
        kill(hijo, c.senal);
        rusage uso{};
        for (auto limite = std::chrono::steady_clock::now() + PLAZO; vivo && std::chrono::steady_clock::now() < limite;)
            if (wait4(hijo, &st, WNOHANG, &uso) == hijo)
                vivo = false;
            else
                std::this_thread::sleep_for(5ms);
        if (vivo) {
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        ASSERT_FALSE(vivo) << "sigue dibujando mucho después de la señal";
        const auto centesimas = [](const timeval& t) { return t.tv_sec * 100 + t.tv_usec / 10000; };
        const long cpu_despues = centesimas(uso.ru_utime) + centesimas(uso.ru_stime) - cpu_antes;
        EXPECT_LT(cpu_despues, CPU_TRAS_LA_SENAL) << "centésimas de procesador tras la señal";
        // Por su manejador, no muerto por la señal: la atendió.
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 128 + c.senal);
        for (const std::string& n : c.salidas) {
            if (c.habia)
                EXPECT_EQ(s.lee(n), "lo de antes") << n;
            else
                EXPECT_FALSE(s.existe(n)) << n;
        }
        for (const auto& e : fs::directory_iterator(s.dir()))
            EXPECT_NE(e.path().filename().string().front(), '.') << "temporal: " << e.path();
    }
}

}  // namespace
}  // namespace pruebas
