#include "plataforma/sistema/instalacion.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <system_error>

#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/motivo.h"
#include "plataforma/sistema/version.h"

namespace plataforma {

namespace fs = std::filesystem;

namespace {

bool existe(const fs::path& ruta) {
    struct stat st{};
    return ::stat(ruta.c_str(), &st) == 0;
}

std::string carpeta_de_casa() {
    if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
    return {};
}

// Un user-dirs.dirs de verdad ocupa menos de un kilobyte.
constexpr std::size_t USER_DIRS_MAXIMO = std::size_t{64} << 10;

// El valor de XDG_PICTURES_DIR en el texto de user-dirs.dirs: una línea
// XDG_PICTURES_DIR="$HOME/Imágenes" o con una ruta absoluta. Manda la última,
// como al leerlo la shell; lo que no tiene esa forma no cuenta.
std::string imagenes_de(std::string_view texto, const std::string& casa) {
    std::string hallada;
    constexpr std::string_view CLAVE = "XDG_PICTURES_DIR=\"";
    while (!texto.empty()) {
        const std::size_t fin = std::min(texto.find('\n'), texto.size());
        std::string_view l = texto.substr(0, fin);
        texto.remove_prefix(std::min(fin + 1, texto.size()));
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        if (!l.starts_with(CLAVE)) continue;
        l.remove_prefix(CLAVE.size());
        std::string valor;
        bool cerrada = false;
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (l[i] == '\\' && i + 1 < l.size()) {
                valor += l[++i];
            } else if (l[i] == '"') {
                cerrada = true;
                break;
            } else {
                valor += l[i];
            }
        }
        if (!cerrada) continue;
        if (valor == "$HOME" || valor.starts_with("$HOME/"))
            hallada = casa + valor.substr(5);
        else if (valor.starts_with('/'))
            hallada = valor;
    }
    return hallada;
}

}  // namespace

fs::path carpeta_compartida() {
#if defined(__EMSCRIPTEN__)
    // En el navegador no hay /proc: la página deja los datos en /usr/share.
    return "/usr/share";
#endif
    std::error_code e;
    const fs::path exe = fs::read_symlink("/proc/self/exe", e);
    if (e || exe.empty()) return {};
    return (exe.parent_path() / COMPARTIDA_DESDE_BIN).lexically_normal();
}

std::string ruta_de_dato(std::string_view nombre) {
    const std::string propio(nombre);
    if (existe(propio)) return propio;
    const fs::path compartida = carpeta_compartida();
    if (compartida.empty()) return propio;
    const fs::path instalado = compartida / "pintolar" / propio;
    return existe(instalado) ? instalado.string() : propio;
}

std::string entra_en_carpeta(const std::string& carpeta) {
    // Como mkdir -p, pero con el modo fijo y el motivo de la parte que falla.
    fs::path hecha;
    for (const fs::path& parte : fs::path(carpeta)) {
        hecha /= parte;
        if (parte == "/" || parte.empty()) continue;
        if (::mkdir(hecha.c_str(), 0755) != 0 && errno != EEXIST)
            return "no se puede crear " + cita(hecha.string()) + ": " + motivo_errno(errno);
    }
    struct stat st{};
    if (::stat(carpeta.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return "no es una carpeta";
    if (::chdir(carpeta.c_str()) != 0) return motivo_errno(errno);
    return {};
}

std::string carpeta_personal(std::string& destino) {
    const std::string casa = carpeta_de_casa();
    if (casa.empty()) return "no se sabe cuál es la carpeta personal (falta HOME)";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dir_config = config && *config == '/' ? fs::path(config) : fs::path(casa) / ".config";
    // Sin el fichero, la carpeta personal; uno que no se puede leer (un FIFO,
    // un enlace a /dev/zero) es un error, no una espera sin fin.
    const fs::path user_dirs = dir_config / "user-dirs.dirs";
    std::string texto, motivo;
    if (const int e = sistema::lee_texto(user_dirs.c_str(), USER_DIRS_MAXIMO, texto, motivo);
        e != 0 && e != ENOENT && e != ENOTDIR)
        return "no se puede leer " + cita(user_dirs.string()) + ": " + motivo;
    std::string imagenes = imagenes_de(texto, casa);
    if (imagenes.empty()) imagenes = casa;
    destino = (fs::path(imagenes) / "Pintolar").lexically_normal().string();
    if (destino.size() > 1 && destino.back() == '/') destino.pop_back();
    return {};
}

}  // namespace plataforma
