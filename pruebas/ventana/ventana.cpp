// El anfitrión de ventana en una pantalla X de verdad (Xvfb): un programa
// pequeño movido con xdotool, y lo que se ve comprobado en una foto de la
// pantalla X leída de su fichero XWD.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apoyo/sesion.h"
#include "plataforma/pantalla.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Lo que se espera (una línea, un fin, una foto) se espera a que pase, no un
// rato fijo; el plazo sólo es el tope para no colgarse, y es holgado porque
// con la máquina muy cargada y los sanitizadores todo tarda muchas veces lo
// normal.
constexpr auto PLAZO = 90s;

// --- Procesos con plazo --------------------------------------------------

// Un proceso hijo con la salida estándar en una tubería.
class Proceso {
public:
    // La salida de errores va a fd_errores, si se da.
    Proceso(const std::vector<std::string>& argv, const std::vector<std::string>& entorno,
            const fs::path& dir = fs::current_path(), int fd_extra = -1, int fd_errores = -1) {
        int tubo[2];
        if (pipe(tubo) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            const int nulo = open("/dev/null", O_RDWR);
            dup2(nulo, 0);
            dup2(tubo[1], 1);
            if (fd_errores >= 0)
                dup2(fd_errores, 2);
            else if (!std::getenv("PINTOLAR_VER_ERRORES"))
                dup2(nulo, 2);
            if (fd_extra >= 0) dup2(fd_extra, 3);
            std::vector<char*> a, e;
            for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            for (const auto& s : entorno) e.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            e.push_back(nullptr);
            execvpe(a[0], a.data(), e.data());
            _exit(127);
        }
        close(tubo[1]);
        salida_ = tubo[0];
        fcntl(salida_, F_SETFL, O_NONBLOCK);
    }
    ~Proceso() {
        if (pid_ > 0 && estado_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (salida_ >= 0) close(salida_);
    }
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    bool vivo() const { return pid_ > 0; }
    const std::string& leido() const { return leido_; }

    // Lee lo que haya llegado, esperando como mucho `plazo`.
    void lee(std::chrono::milliseconds plazo) {
        pollfd p{salida_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(plazo.count())) <= 0) return;
        char b[4096];
        ssize_t n;
        while ((n = read(salida_, b, sizeof b)) > 0) leido_.append(b, static_cast<std::size_t>(n));
    }
    // Espera una línea exactamente igual, a partir de lo no consumido aún.
    bool espera_linea(const std::string& linea, std::chrono::seconds plazo = PLAZO) {
        const auto fin = Reloj::now() + plazo;
        for (;;) {
            std::size_t pos = consumido_;
            std::size_t nl;
            while ((nl = leido_.find('\n', pos)) != std::string::npos) {
                const std::string l = leido_.substr(pos, nl - pos);
                pos = nl + 1;
                if (l == linea) {
                    consumido_ = pos;
                    return true;
                }
                lineas_vistas_.push_back(l);
            }
            if (Reloj::now() > fin) return false;
            lee(50ms);
        }
    }
    // Líneas saltadas por espera_linea desde la última llamada a esta.
    std::vector<std::string> saltadas() { return std::exchange(lineas_vistas_, {}); }

    // Espera el final; -1 si no llega en el plazo (y entonces lo mata).
    int espera_fin(std::chrono::seconds plazo = PLAZO) {
        const auto fin = Reloj::now() + plazo;
        while (Reloj::now() < fin) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                estado_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                lee(0ms);
                return estado_;
            }
            lee(20ms);
        }
        return -1;
    }
    void senal(int n) {
        if (pid_ > 0 && estado_ < 0) kill(pid_, n);
    }
    void termina() {
        if (pid_ > 0 && estado_ < 0) {
            kill(pid_, SIGTERM);
            if (espera_fin() >= 0) return;
            // Y muerto de verdad al volver: lo que tuviera (un cerrojo, la
            // ventana) ya no es suyo.
            kill(pid_, SIGKILL);
            espera_fin();
        }
    }

private:
    pid_t pid_ = -1;
    int salida_ = -1;
    int estado_ = -1;
    std::string leido_;
    std::size_t consumido_ = 0;
    std::vector<std::string> lineas_vistas_;
};

// El entorno actual, cambiando unas variables y quitando otras.
std::vector<std::string> entorno(const std::vector<std::string>& poner, const std::vector<std::string>& quitar) {
    std::vector<std::string> e;
    for (char** v = environ; *v; ++v) {
        const std::string s = *v;
        const std::string nombre = s.substr(0, s.find('='));
        bool fuera = false;
        for (const auto& q : quitar) fuera |= nombre == q;
        for (const auto& p : poner) fuera |= nombre == p.substr(0, p.find('='));
        if (!fuera) e.push_back(s);
    }
    e.insert(e.end(), poner.begin(), poner.end());
    return e;
}

// SDL y las bibliotecas de X dejan memoria sin liberar al salir; no es del programa.
const std::string SIN_FUGAS = "ASAN_OPTIONS=detect_leaks=0";

// --- Fotos de la pantalla X -----------------------------------------------

struct FotoX {
    int ancho = 0, alto = 0;
    int bpp = 0, por_linea = 0;
    bool msb = false;
    std::uint32_t mascara[3]{};
    std::string datos;  // los píxeles
    // Color (r, g, b) del píxel.
    plataforma::Rgb en(int x, int y) const {
        const std::size_t o = static_cast<std::size_t>(y) * static_cast<std::size_t>(por_linea) +
                              static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
        std::uint32_t v = 0;
        const int n = bpp / 8;
        for (int i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(datos[o + static_cast<std::size_t>(i)]);
            v |= msb ? static_cast<std::uint32_t>(b) << (8 * (n - 1 - i)) : static_cast<std::uint32_t>(b) << (8 * i);
        }
        auto canal = [v](std::uint32_t m) {
            int d = 0;
            while (m && !(m & 1)) m >>= 1, ++d;
            return static_cast<std::uint8_t>(((v >> d) & m) * 255 / (m ? m : 1));
        };
        return {canal(mascara[0]), canal(mascara[1]), canal(mascara[2])};
    }
};

std::uint32_t palabra(const std::string& s, std::size_t i) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(s[4 * i + k]);
    return v;
}

// Lee un XWD de color verdadero de 24 o 32 bits por píxel (lo que da Xvfb).
std::optional<FotoX> lee_xwd(const std::string& s) {
    if (s.size() < 100) return std::nullopt;
    FotoX f;
    const std::uint32_t cabecera = palabra(s, 0), formato = palabra(s, 2);
    f.ancho = static_cast<int>(palabra(s, 4));
    f.alto = static_cast<int>(palabra(s, 5));
    f.msb = palabra(s, 7) == 1;
    f.bpp = static_cast<int>(palabra(s, 11));
    f.por_linea = static_cast<int>(palabra(s, 12));
    for (int i = 0; i < 3; ++i) f.mascara[i] = palabra(s, static_cast<std::size_t>(14 + i));
    const std::uint32_t colores = palabra(s, 19);
    const std::size_t inicio = cabecera + colores * 12;
    const std::size_t largo = static_cast<std::size_t>(f.alto) * static_cast<std::size_t>(f.por_linea);
    if (formato != 2 || (f.bpp != 24 && f.bpp != 32) || s.size() < inicio + largo) return std::nullopt;
    f.datos = s.substr(inicio, largo);
    return f;
}

bool igual(plataforma::Rgb a, plataforma::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
plataforma::Rgb color(int n) { return plataforma::PALETA[static_cast<std::size_t>(n)]; }

// --- La pantalla X ----------------------------------------------------------

class Ventana : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Xvfb elige una pantalla libre y escribe su número en el descriptor 3.
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        xvfb_ = new Proceso({"Xvfb", "-displayfd", "3", "-screen", "0", "1366x768x24", "-nolisten", "tcp",
                             "-noreset"},
                            entorno({}, {}), fs::current_path(), tubo[1]);
        close(tubo[1]);
        std::string numero;
        const auto fin = Reloj::now() + PLAZO;
        while (numero.find('\n') == std::string::npos && Reloj::now() < fin) {
            pollfd p{tubo[0], POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char b[16];
                const ssize_t n = read(tubo[0], b, sizeof b);
                if (n <= 0) break;
                numero.append(b, static_cast<std::size_t>(n));
            }
        }
        close(tubo[0]);
        if (numero.find('\n') != std::string::npos) pantalla_ = ":" + numero.substr(0, numero.find('\n'));
    }
    static void TearDownTestSuite() {
        if (xvfb_) xvfb_->termina();
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(pantalla_.empty()) << "no arrancó Xvfb (make dependencias lo instala)";
    }

    // Una orden de X (xdotool, xwd) con plazo; su salida estándar.
    static std::string x(const std::vector<std::string>& argv) {
        Proceso p(argv, entorno({"DISPLAY=" + pantalla_}, {}));
        if (p.espera_fin() != 0) ADD_FAILURE() << "falló " << argv[0] << " " << (argv.size() > 1 ? argv[1] : "");
        return p.leido();
    }

    static std::optional<FotoX> foto() { return lee_xwd(x({"xwd", "-root", "-silent"})); }

    // Espera a que la pantalla X cumpla la condición.
    template <class F>
    static bool espera_foto(F&& condicion, std::chrono::seconds plazo = PLAZO) {
        const auto fin = Reloj::now() + plazo;
        while (Reloj::now() < fin) {
            if (const auto f = foto(); f && condicion(*f)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // ventanita en la pantalla X, con la salida de errores en errores.txt de la sesión.
    static std::unique_ptr<Proceso> ventanita(pruebas::Sesion& s, const std::vector<std::string>& argumentos,
                                              std::vector<std::string> variables = {}) {
        std::vector<std::string> argv{std::string(DIR_BIN) + "/ventanita"};
        argv.insert(argv.end(), argumentos.begin(), argumentos.end());
        const int errores = open((s.dir() / "errores.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        variables.insert(variables.end(), {"DISPLAY=" + pantalla_, SIN_FUGAS});
        auto p = std::make_unique<Proceso>(argv, entorno(variables, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}), s.dir(),
                                           -1, errores);
        close(errores);
        return p;
    }

    // Identificador y lugar de la ventana de ventanita en la pantalla X.
    struct Geometria {
        std::string id;
        int x = -1, y = -1, ancho = 0, alto = 0;
    };
    static Geometria geometria() {
        Geometria g;
        const std::string id = x({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^ventanita$"});
        g.id = id.substr(0, id.find('\n'));
        std::istringstream geo(x({"xdotool", "getwindowgeometry", "--shell", g.id}));
        for (std::string l; std::getline(geo, l);) {
            if (l.starts_with("X=")) g.x = std::stoi(l.substr(2));
            if (l.starts_with("Y=")) g.y = std::stoi(l.substr(2));
            if (l.starts_with("WIDTH=")) g.ancho = std::stoi(l.substr(6));
            if (l.starts_with("HEIGHT=")) g.alto = std::stoi(l.substr(7));
        }
        return g;
    }

    static inline Proceso* xvfb_ = nullptr;
    static inline std::string pantalla_;
};

// La pantalla de ventanita entera en el rectángulo (x, y, w, h) de la foto:
// el marco amarillo en los cuatro bordes, negro justo fuera (si cabe en la
// foto) y la barra roja en su sitio.
bool pantalla_entera_en(const FotoX& f, int x, int y, int w, int h) {
    auto es = [&f](int px, int py, int c) {
        return px < 0 || py < 0 || px >= f.ancho || py >= f.alto || igual(f.en(px, py), color(c));
    };
    const int cx = x + w / 2, cy = y + h / 2;
    return es(x, cy, 14) && es(x + w - 1, cy, 14) && es(cx, y, 14) && es(cx, y + h - 1, 14) && es(x - 1, cy, 0) &&
           es(x + w, cy, 0) && es(cx, y - 1, 0) && es(cx, y + h, 0) &&
           es(x + 150 * w / 640, y + 125 * h / 480, 4);
}

TEST_F(Ventana, RatonTecladoYPunteroEnUnaVentanaDeVerdad) {
    pruebas::Sesion s;
    const auto p = ventanita(s, {"--escala", "1"});
    Proceso& prog = *p;
    ASSERT_TRUE(prog.espera_linea("listo")) << prog.leido();

    // Dónde ha quedado la ventana en la pantalla X.
    const std::string id = x({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^ventanita$"});
    ASSERT_FALSE(id.empty());
    std::istringstream geo(x({"xdotool", "getwindowgeometry", "--shell", id.substr(0, id.find('\n'))}));
    int vx = -1, vy = -1;
    for (std::string l; std::getline(geo, l);) {
        if (l.starts_with("X=")) vx = std::stoi(l.substr(2));
        if (l.starts_with("Y=")) vy = std::stoi(l.substr(2));
    }
    ASSERT_GE(vx, 0);
    ASSERT_GE(vy, 0);

    x({"xdotool", "mousemove", std::to_string(vx + 150), std::to_string(vy + 120)});
    ASSERT_TRUE(prog.espera_linea("pos 150 120")) << prog.leido();
    x({"xdotool", "click", "1"});
    ASSERT_TRUE(prog.espera_linea("clic 150 120")) << prog.leido();
    x({"xdotool", "key", "a"});
    ASSERT_TRUE(prog.espera_linea("tecla 97")) << prog.leido();

    // Lo dibujado (barra roja, marca verde del clic) y, encima, la flecha del
    // controlador con la punta donde está el puntero de X: negra en la punta,
    // blanca por dentro, sobre la barra roja.
    const bool visto = espera_foto([&](const FotoX& f) {
        return igual(f.en(vx + 110, vy + 110), color(4)) && igual(f.en(vx + 199, vy + 149), color(4)) &&
               igual(f.en(vx + 305, vy + 305), color(2)) && igual(f.en(vx + 150, vy + 120), color(0)) &&
               igual(f.en(vx + 151, vy + 122), color(15)) && igual(f.en(vx + 152, vy + 127), color(15)) &&
               igual(f.en(vx + 200, vy + 150), color(0));
    });
    EXPECT_TRUE(visto);

    // Ctrl+F5 captura sin el puntero y no llega al programa. El aviso de la
    // captura se ve un rato sobre la ventana (abajo a la izquierda, letras
    // blancas sobre azul) y sale por la salida de errores, pero no está en la captura.
    // El primer número lo tiene un enlace que cuelga: no se escribe a través
    // de él, se salta.
    auto aviso_en = [](const auto& ver, int x0, int y0) {
        int azul = 0, blanco = 0;
        for (int y = y0 + 452; y < y0 + 476; ++y)
            for (int x = x0 + 4; x < x0 + 280; ++x) {
                azul += ver(x, y) == 1;
                blanco += ver(x, y) == 15;
            }
        return azul > 3000 && blanco > 300;
    };
    const auto aviso_en_la_foto = [&](const FotoX& f) {
        return aviso_en(
            [&f](int px, int py) {
                return igual(f.en(px, py), color(1)) ? 1 : igual(f.en(px, py), color(15)) ? 15 : -1;
            },
            vx, vy);
    };
    fs::create_symlink("victima.png", s.dir() / "captura-0001.png");
    x({"xdotool", "key", "ctrl+F5"});
    x({"xdotool", "key", "b"});
    ASSERT_TRUE(prog.espera_linea("tecla 98")) << prog.leido();
    // El aviso dura dos segundos de reloj, y con la máquina cargada mirar la
    // pantalla X puede tardar más: con el programa parado, lo que ya presentó
    // se queda en la pantalla X mientras se mira. Si aún no lo había
    // presentado, se sigue esperando con el programa en marcha.
    prog.senal(SIGSTOP);
    const auto parada = foto();
    const bool aviso_visto = parada && aviso_en_la_foto(*parada);
    prog.senal(SIGCONT);
    for (const auto& l : prog.saltadas()) EXPECT_FALSE(l.starts_with("tecla")) << l;
    EXPECT_FALSE(s.existe("victima.png"));
    ASSERT_TRUE(s.existe("captura-0002.png"));
    const auto c = s.captura("captura-0002.png");
    EXPECT_EQ(c.en(150, 120), 4);
    EXPECT_EQ(c.en(151, 122), 4);
    EXPECT_EQ(c.en(305, 305), 2);
    EXPECT_TRUE(aviso_visto || espera_foto(aviso_en_la_foto)) << "sin aviso en la ventana";
    EXPECT_FALSE(aviso_en([&c](int px, int py) { return static_cast<int>(c.en(px, py)); }, 0, 0));
    EXPECT_EQ(c.cuenta(4, 452, 280, 475, 1), 0) << "el aviso está en la captura";
    EXPECT_EQ(s.lee("errores.txt"), "Captura guardada: captura-0002.png\n");
    EXPECT_TRUE(espera_foto([&](const FotoX& f) { return igual(f.en(vx + 6, vy + 460), color(0)); }))
        << "el aviso no se quita";

    // Deshacer y rehacer no son teclas: llegan como peticiones, en orden.
    x({"xdotool", "key", "ctrl+z", "ctrl+y", "ctrl+shift+z", "c"});
    for (const char* l : {"peticion 1", "peticion 2", "peticion 2", "tecla 99"})
        ASSERT_TRUE(prog.espera_linea(l)) << prog.leido();
    for (const auto& l : prog.saltadas()) EXPECT_FALSE(l.starts_with("tecla") || l.starts_with("peticion")) << l;

    // Moverse y pulsar de una vez: la pulsación va con la posición nueva,
    // aunque los dos eventos lleguen juntos mientras el programa espera.
    for (const auto& [px, py] : {std::pair{160, 130}, {175, 140}, {160, 135}, {180, 125}}) {
        x({"xdotool", "mousemove", std::to_string(vx + px), std::to_string(vy + py), "click", "1"});
        const std::string clic = "clic " + std::to_string(px) + " " + std::to_string(py);
        ASSERT_TRUE(prog.espera_linea(clic)) << prog.leido();
    }

    // Y si llegan mientras el programa está ocupado, amontonados con otros
    // movimientos: el clic también va con su posición, no con la de antes.
    for (const auto& [px, py] : {std::pair{200, 160}, {130, 170}, {210, 110}}) {
        x({"xdotool", "key", "o"});
        ASSERT_TRUE(prog.espera_linea("tecla 111")) << prog.leido();
        x({"xdotool", "mousemove", std::to_string(vx + px - 7), std::to_string(vy + py + 5), "mousemove",
           std::to_string(vx + px), std::to_string(vy + py), "click", "1"});
        const std::string clic = "clic " + std::to_string(px) + " " + std::to_string(py);
        ASSERT_TRUE(prog.espera_linea(clic)) << prog.leido();
        for (const auto& l : prog.saltadas()) EXPECT_FALSE(l.starts_with("clic")) << l;
    }

    x({"xdotool", "key", "Escape"});
    ASSERT_TRUE(prog.espera_linea("fin")) << prog.leido();
    EXPECT_EQ(prog.espera_fin(), 0);
}

// A pantalla completa, en una pantalla X de 1366x768 sin gestor de ventanas:
// la pantalla entera y centrada, nítida a 1024x768 (o entera a 640x480 si se
// pide); Alt+Intro entra y vuelve a la ventana de antes.
TEST_F(Ventana, PantallaCompletaEnteraYCentradaSinGestorDeVentanas) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool con_alt_intro;
        int x, y, ancho, alto;  // donde debe quedar la pantalla
    };
    const std::vector<Caso> casos{
        {{"--pantalla-completa"}, false, 171, 0, 1024, 768},
        {{}, true, 171, 0, 1024, 768},
        {{"--escalado", "entero", "--pantalla-completa"}, false, 363, 144, 640, 480},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.con_alt_intro ? "Alt+Intro" : c.argumentos.back());
        pruebas::Sesion s;
        // El puntero de X, fuera de los puntos que se miran.
        x({"xdotool", "mousemove", "1300", "700"});
        const auto prog = ventanita(s, c.argumentos);
        ASSERT_TRUE(prog->espera_linea("listo")) << prog->leido();
        const Geometria antes = geometria();
        if (c.con_alt_intro) {
            // La ventana de omisión: nítida, lo más grande que cabe.
            EXPECT_TRUE(espera_foto([&](const FotoX& f) {
                return pantalla_entera_en(f, antes.x, antes.y, antes.ancho, antes.alto);
            })) << antes.ancho << "x" << antes.alto;
            x({"xdotool", "key", "--window", antes.id, "alt+Return"});
        }
        EXPECT_TRUE(
            espera_foto([&](const FotoX& f) { return pantalla_entera_en(f, c.x, c.y, c.ancho, c.alto); }));
        if (c.con_alt_intro) {
            x({"xdotool", "key", "--window", antes.id, "alt+Return"});
            EXPECT_TRUE(espera_foto([&](const FotoX& f) {
                return pantalla_entera_en(f, antes.x, antes.y, antes.ancho, antes.alto) &&
                       igual(f.en(c.x + 1, c.y + c.alto / 2), color(0));
            })) << "no vuelve a la ventana";
        }
        prog->termina();
    }
}

// La misma pantalla X con un gestor de ventanas (openbox) que enmarca la ventana.
class VentanaConGestor : public Ventana {
protected:
    static void SetUpTestSuite() {
        Ventana::SetUpTestSuite();
        if (pantalla_.empty()) return;
        gestor_ = new Proceso({"openbox", "--sm-disable"}, entorno({"DISPLAY=" + pantalla_}, {}));
        // Está listo cuando anuncia que gestiona la pantalla.
        const auto fin = Reloj::now() + PLAZO;
        while (Reloj::now() < fin) {
            Proceso p({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, entorno({"DISPLAY=" + pantalla_}, {}));
            if (p.espera_fin() == 0 && p.leido().find("window id #") != std::string::npos) return;
            std::this_thread::sleep_for(100ms);
        }
        delete gestor_;
        gestor_ = nullptr;
    }
    static void TearDownTestSuite() {
        if (gestor_) gestor_->termina();
        delete gestor_;
        gestor_ = nullptr;
        Ventana::TearDownTestSuite();
    }
    void SetUp() override {
        Ventana::SetUp();
        ASSERT_NE(gestor_, nullptr) << "no arrancó openbox (make dependencias lo instala)";
    }

    static inline Proceso* gestor_ = nullptr;
};

// Acabar desde fuera: la ventana destruida por otro cliente es como cerrarla
// (estado 0); SIGTERM y SIGINT, 143 y 130. Siempre acaba, sin quedarse
// esperando, con la despedida del programa en la salida y sin errores de X.
struct FinDesdeFuera {
    std::string nombre;
    int estado;
};

void acaba_desde_fuera(const std::vector<FinDesdeFuera>& casos, auto&& x, auto&& geometria, auto&& ventanita) {
    for (const FinDesdeFuera& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        const auto prog = ventanita(s, std::vector<std::string>{"--escala", "1"}, std::vector<std::string>{});
        ASSERT_TRUE(prog->espera_linea("listo")) << prog->leido();
        const auto g = geometria();
        if (c.nombre == "windowclose") x({"xdotool", "windowclose", g.id});
        if (c.nombre == "xkill") x({"xkill", "-id", g.id});
        if (c.nombre == "SIGTERM") prog->senal(SIGTERM);
        if (c.nombre == "SIGINT") prog->senal(SIGINT);
        EXPECT_EQ(prog->espera_fin(), c.estado);
        EXPECT_TRUE(prog->leido().ends_with("adiós")) << prog->leido();
        EXPECT_EQ(s.lee("errores.txt"), "");
    }
}

TEST_F(Ventana, FinDesdeFueraConLaSalidaEntera) {
    acaba_desde_fuera({{"windowclose", 0}, {"xkill", 0}, {"SIGTERM", 143}, {"SIGINT", 130}}, x, geometria,
                      ventanita);
}

// Con gestor, SDL se quedaba esperando para siempre al destruir una ventana
// que otro cliente ya había destruido.
TEST_F(VentanaConGestor, FinDesdeFueraConLaSalidaEntera) {
    acaba_desde_fuera({{"windowclose", 0}, {"xkill", 0}, {"SIGTERM", 143}}, x, geometria,
                      ventanita);
}

// Dos dibujo sobre un registro: el de la ventana lo tiene; el segundo (desde
// el menú, otra vez) lo dice y sale con 5 sin tocarlo. El cerrojo muere con
// el primero: después el registro se abre otra vez.
TEST_F(Ventana, UnSegundoDibujoNoTocaElRegistroDelPrimero) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", std::string("\x00\xb8\x01\x00\x00", 5));
    const std::string antes = "\tcleardevice();\n\tbar(1,2,3,4);\n";
    s.escribe("fondos.txt", antes);
    Proceso primero({std::string(DIR_BIN) + "/dibujo", "--abrir", "fondos.txt"},
                    entorno({"DISPLAY=" + pantalla_, SIN_FUGAS}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}), s.dir());
    // Abierto cuando el cerrojo ya no se puede tomar.
    const auto tomado = [&s] {
        const int fd = ::open((s.dir() / "fondos.txt").c_str(), O_RDONLY | O_CLOEXEC);
        const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return !libre;
    };
    const auto fin = Reloj::now() + PLAZO;
    while (!tomado() && Reloj::now() < fin) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(tomado()) << "el primer dibujo no abrió el registro";

    const pruebas::Resultado segundo = s.ejecuta("dibujo", "tecla x\n", {"--abrir", "fondos.txt"});
    EXPECT_EQ(segundo.estado, 5);
    EXPECT_EQ(segundo.errores, "dibujo: fondos.txt ya está abierto en otra ventana de Pintolar\n");
    EXPECT_EQ(s.lee("fondos.txt"), antes);

    primero.termina();
    EXPECT_EQ(s.ejecuta("dibujo", "fin\n", {"--abrir", "fondos.txt"}).estado, 0);
}

// Tras un pitido, el sonido se cierra al rato: abierto, aun en silencio o en
// pausa, SDL despierta al proceso a cada bloque de muestras. El controlador
// de SDL que escribe en un fichero lo deja ver: el fichero deja de crecer.
TEST_F(Ventana, ElSonidoCalladoDejaDeDespertarAlProceso) {
    pruebas::Sesion s;
    const fs::path sonido = s.dir() / "sonido.raw";
    const auto prog =
        ventanita(s, {"--escala", "1"}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sonido.string()});
    ASSERT_TRUE(prog->espera_linea("listo")) << prog->leido();
    x({"xdotool", "key", "--window", geometria().id, "s"});
    ASSERT_TRUE(prog->espera_linea("tecla 115")) << prog->leido();
    auto tamano = [&] {
        std::error_code ec;
        const auto t = fs::file_size(sonido, ec);
        return ec ? std::uintmax_t{0} : t;
    };
    // Sonó: en el fichero hay muestras que no son silencio.
    const auto hasta = Reloj::now() + PLAZO;
    bool sono = false;
    while (!sono && Reloj::now() < hasta) {
        std::this_thread::sleep_for(100ms);
        std::ifstream f(sonido, std::ios::binary);
        for (char c; !sono && f.get(c);) sono = c != 0;
    }
    EXPECT_TRUE(sono) << "sin el pitido en " << sonido;
    // Y después deja de crecer (medio segundo igual) antes del plazo.
    bool quieto = false;
    for (auto antes = tamano(); !quieto && Reloj::now() < hasta;) {
        std::this_thread::sleep_for(500ms);
        const auto ahora = tamano();
        quieto = ahora == antes;
        antes = ahora;
    }
    EXPECT_TRUE(quieto) << "el sonido sigue abierto: " << tamano() << " bytes";
    prog->termina();
}

// --escala más grande que el escritorio: la que cabe, con un aviso de una línea.
TEST_F(Ventana, EscalaQueNoCabeSeRecortaConAviso) {
    pruebas::Sesion s;
    const auto prog = ventanita(s, {"--escala", "3"});
    ASSERT_TRUE(prog->espera_linea("listo")) << prog->leido();
    const Geometria g = geometria();
    EXPECT_EQ(g.ancho, 640);
    EXPECT_EQ(g.alto, 480);
    EXPECT_EQ(s.lee("errores.txt"), "ventanita: --escala 3 no cabe en el escritorio (1366x768); se usa 1\n");
    prog->termina();
}

TEST(VentanaSinPantalla, MensajeDelModoGraficoYEstadoUno) {
    pruebas::Sesion s;
    Proceso prog({std::string(DIR_BIN) + "/ventanita"},
                 entorno({SIN_FUGAS}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), s.dir());
    ASSERT_EQ(prog.espera_fin(), 1);
    const std::string esperado = "ERROR:No se pudo inicializar el modo gráfico.Motivo: ";
    EXPECT_EQ(prog.leido().substr(0, esperado.size()), esperado) << prog.leido();
    // El mensaje acaba sin salto de línea; detrás, la despedida de ventanita.
    EXPECT_TRUE(prog.leido().ends_with(")adiós")) << prog.leido();
}

// Al terminar, el programa acaba su última línea sólo si la salida es un
// terminal; a una tubería van los bytes tal cual.
TEST(VentanaSinPantalla, FinDeLineaSoloEnUnTerminal) {
    pruebas::Sesion s;
    s.escribe("g.txt", "tecla escape\n");
    const std::string orden = std::string(DIR_BIN) + "/ventanita --guion g.txt";
    Proceso terminal({"script", "-qc", orden, "/dev/null"}, entorno({SIN_FUGAS}, {}), s.dir());
    EXPECT_EQ(terminal.espera_fin(), 0);
    EXPECT_TRUE(terminal.leido().ends_with("fin\r\nadiós\r\n")) << terminal.leido();
    Proceso tubo({std::string(DIR_BIN) + "/ventanita", "--guion", "g.txt"}, entorno({SIN_FUGAS}, {}), s.dir());
    EXPECT_EQ(tubo.espera_fin(), 0);
    EXPECT_TRUE(tubo.leido().ends_with("fin\nadiós")) << tubo.leido();
}

}  // namespace
