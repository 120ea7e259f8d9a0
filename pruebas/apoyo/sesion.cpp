#include "sesion.h"

#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "plataforma/pantalla.h"

namespace pruebas {

namespace fs = std::filesystem;

namespace {

// Topes de seguridad de cada programa, para que uno colgado no cuelgue la
// prueba: el de procesador atrapa al que gira sin fin y no depende de la
// carga de la máquina; el de reloj, al que se queda esperando, y es holgado
// porque con la máquina muy cargada un programa tarda muchas veces lo normal.
constexpr rlim_t TOPE_PROCESADOR_S = 120;
constexpr unsigned TOPE_RELOJ_S = 300;

// Quien lanzó la prueba pudo dejar señales ignoradas (SIGINT y SIGQUIT en un
// trabajo de fondo, SIGHUP con nohup) o bloqueadas, y los programas que lance
// las heredarían: respetan una señal ignorada al arrancar, y no acabarían con
// la que les mande la prueba. La prueba empieza como desde un terminal; lo
// que ignore después a propósito (SIGXFSZ) sí lo heredan.
[[maybe_unused]] const bool SENALES_DE_TERMINAL = [] {
    for (int senal = 1; senal < NSIG; ++senal) {
        struct sigaction antes {};
        if (sigaction(senal, nullptr, &antes) == 0 && !(antes.sa_flags & SA_SIGINFO) && antes.sa_handler == SIG_IGN)
            std::signal(senal, SIG_DFL);
    }
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    return true;
}();

}  // namespace

// Both corners are included; if they come in reverse order the count is 0.
int Captura::cuenta(int x1, int y1, int x2, int y2, int color) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (en(x, y) == color) ++n;
    return n;
}

Sesion::Sesion() {
    // mkdtemp replaces the six X in place, hence a modifiable string.
    std::string plantilla = (fs::temp_directory_path() / "pintolar-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    dir_ = plantilla;
}

Sesion::~Sesion() {
    std::error_code ec;
    // A test may have removed permissions from the folder, and without them it could not be
    // emptied. Errors go to ec so that the destructor does not throw.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
}

void Sesion::escribe(const std::string& nombre, const std::string& bytes) {
    std::ofstream f(dir_ / nombre, std::ios::binary);
    f << bytes;
    f.close();
    // Un disco lleno no debe pasar por un fichero corto con otro fallo más abajo.
    if (!f) ADD_FAILURE() << "no se pudo escribir " << (dir_ / nombre) << ": " << std::strerror(errno);
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string Sesion::lee(const std::string& nombre) const {
    std::ifstream f(dir_ / nombre, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Sesion::existe(const std::string& nombre) const { return fs::exists(dir_ / nombre); }

void Sesion::copia_dato(const std::string& nombre) {
    fs::copy_file(fs::path(DIR_BIN) / nombre, dir_ / nombre, fs::copy_options::overwrite_existing);
}

Resultado Sesion::ejecuta(const std::string& programa, const std::string& guion,
                          const std::vector<std::string>& argumentos) {
    // Replaces any earlier guion.txt; the relative name works because the child enters the folder
    // before execv.
    escribe("guion.txt", guion);
    std::vector<std::string> args{"--guion", "guion.txt"};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    return ejecuta_sin_guion(programa, args);
}

Resultado Sesion::ejecuta_sin_guion(const std::string& programa, const std::vector<std::string>& argumentos) {
    // Un nombre con '/' es la ruta de un ejecutable cualquiera (uno instalado).
    const std::string ruta =
        programa.find('/') != std::string::npos ? programa : (fs::path(DIR_BIN) / programa).string();
    const std::string salida = (dir_ / ".salida").string();
    const std::string errores = (dir_ / ".errores").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ruta.c_str()));
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Con la máquina al límite, fork puede fallar un momento (EAGAIN): se
    // reintenta en lugar de dar por bueno un hijo que no existe.
    pid_t pid = fork();
    for (int intento = 0; pid < 0 && errno == EAGAIN && intento < 100; ++intento) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pid = fork();
    }
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (pid == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(126);
        const int nulo = open("/dev/null", O_RDONLY);
        const int fs1 = open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fs2 = open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nulo < 0 || fs1 < 0 || fs2 < 0) _exit(126);
        dup2(nulo, 0);
        dup2(fs1, 1);
        dup2(fs2, 2);
        const rlimit cpu{TOPE_PROCESADOR_S, TOPE_PROCESADOR_S + 5};
        setrlimit(RLIMIT_CPU, &cpu);
        alarm(TOPE_RELOJ_S);
        execv(ruta.c_str(), argv.data());
        _exit(127);
    }
    Resultado r;
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    r.estado = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.salida = lee(".salida");
    r.errores = lee(".errores");
    if (WIFSIGNALED(st) && (WTERMSIG(st) == SIGALRM || WTERMSIG(st) == SIGXCPU))
        r.errores += "[la prueba: " + programa + " acabó por un tope de seguridad (" +
                     std::to_string(TOPE_PROCESADOR_S) + " s de procesador, " + std::to_string(TOPE_RELOJ_S) +
                     " s de reloj): " + strsignal(WTERMSIG(st)) + "]\n";
    fs::remove(dir_ / ".salida");
    fs::remove(dir_ / ".errores");
    return r;
}

bool lee_captura(const fs::path& ruta, Captura& c) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, ruta.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return false;
    c.ancho = static_cast<int>(img.width);
    c.alto = static_cast<int>(img.height);
    // 255 marks a pixel whose RGB matches no palette entry exactly; no real colour has that
    // number.
    c.colores.assign(static_cast<std::size_t>(c.ancho) * c.alto, 255);
    for (std::size_t i = 0; i < c.colores.size(); ++i) {
        for (std::size_t k = 0; k < plataforma::PALETA.size(); ++k) {
            const auto& p = plataforma::PALETA[k];
            if (rgb[3 * i] == p.r && rgb[3 * i + 1] == p.g && rgb[3 * i + 2] == p.b) {
                c.colores[i] = static_cast<std::uint8_t>(k);
                break;
            }
        }
    }
    return true;
}

Captura Sesion::captura(const std::string& nombre) const {
    Captura c;
    // EXPECT records the failure but lets the test go on, so an unreadable screenshot is replaced
    // below by a full-size one filled with 255, which keeps later pixel reads inside the vector.
    EXPECT_TRUE(lee_captura(dir_ / nombre, c)) << "no se pudo leer la captura " << nombre;
    if (c.colores.empty()) {
        c.ancho = plataforma::ANCHO;
        c.alto = plataforma::ALTO;
        c.colores.assign(static_cast<std::size_t>(c.ancho) * c.alto, 255);
    }
    return c;
}

}  // namespace pruebas
