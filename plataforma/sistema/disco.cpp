#include "plataforma/sistema/disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <list>
#include <system_error>

#include "plataforma/sistema/motivo.h"
#include "plataforma/sistema/senales.h"

namespace plataforma::sistema {

namespace {

constexpr int FIN_DE_TEXTO = 0x1A;  // Ctrl-Z
constexpr int FIN = -1, FALLO = -2;

// Un fichero de texto de DOS leído por debajo de stdio.
struct Texto {
    int fd;
    std::array<unsigned char, 4096> bruto{};
    std::size_t pos = 0, lleno = 0;
    bool acabado = false;  // tras el fin o un Ctrl-Z no se lee nada más
    off64_t entregados = 0;

    int mira() {
        if (pos == lleno) {
            ssize_t n;
            do n = ::read(fd, bruto.data(), bruto.size());
            while (n < 0 && errno == EINTR);
            if (n < 0) return FALLO;
            if (n == 0) return FIN;
            pos = 0;
            lleno = static_cast<std::size_t>(n);
        }
        return bruto[pos];
    }
};

// Los flujos abiertos. Un fichero que el programa no cierra antes de terminar
// sigue siendo de alguien, y la lista no se destruye al salir: stdio aún puede
// tocar sus flujos después.
std::list<Texto>& abiertos() {
    static auto* lista = new std::list<Texto>;
    return *lista;
}

ssize_t lee(void* c, char* destino, std::size_t n) {
    auto& t = *static_cast<Texto*>(c);
    std::size_t k = 0;
    while (k < n && !t.acabado) {
        int b = t.mira();
        if (b == FALLO) {
            if (k == 0) return -1;
            break;
        }
        if (b == FIN || b == FIN_DE_TEXTO) {
            t.acabado = true;
            break;
        }
        ++t.pos;
        if (b == '\r' && t.mira() == '\n') {
            ++t.pos;
            b = '\n';
        }
        destino[k++] = static_cast<char>(b);
    }
    t.entregados += static_cast<off64_t>(k);
    return static_cast<ssize_t>(k);
}

int busca(void* c, off64_t* pos, int desde) {
    auto& t = *static_cast<Texto*>(c);
    if (desde == SEEK_CUR && *pos == 0) {
        *pos = t.entregados;
        return 0;
    }
    if (!(desde == SEEK_SET && *pos == 0) || ::lseek(t.fd, 0, SEEK_SET) != 0) {
        errno = EINVAL;
        return -1;
    }
    t = Texto{t.fd};
    return 0;
}

int cierra(void* c) {
    const int r = ::close(static_cast<Texto*>(c)->fd);
    abiertos().remove_if([c](const Texto& t) { return &t == c; });
    return r;
}

}  // namespace

std::FILE* abre_para_leer(const char* nombre, bool texto) {
    const int fd = ::open(nombre, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = e;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!texto) {
        std::FILE* f = ::fdopen(fd, "rb");
        if (f == nullptr) ::close(fd);
        return f;
    }
    Texto& t = abiertos().emplace_back(Texto{fd});
    std::FILE* f = ::fopencookie(&t, "r", {lee, nullptr, busca, cierra});
    if (f == nullptr) {
        ::close(fd);
        abiertos().pop_back();
    }
    return f;
}

std::FILE* abre_para_escribir(const char* nombre, bool anade) {
    // Sin O_NONBLOCK, abrir un FIFO para escribir espera a que alguien lo lea.
    const int fd = ::open(nombre, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (anade ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) return nullptr;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, anade ? "ab" : "wb");
    if (f == nullptr) ::close(fd);
    return f;
}

std::string motivo_lectura(int error) { return error == EINVAL ? "no es un fichero normal" : motivo_errno(error); }

std::string motivo_salida(int error, const std::string& nombre) {
    if (error == ENXIO) return "nadie lee de " + nombre;
    return motivo_errno(error);
}

int escribe_todo(int fd, const void* datos, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(datos);
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return errno;
        if (k == 0) return EIO;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return 0;
}

namespace {

namespace fs = std::filesystem;

constexpr int ENLACES_MAXIMOS = 40;  // como el núcleo, para no dar vueltas en un ciclo
constexpr auto VIEJO = std::chrono::minutes(1);

// Sigue 'ruta' mientras sea un enlace simbólico. Un destino que no existe
// vale: es el fichero que se va a crear.
int sigue_enlaces(fs::path& ruta) {
    for (int i = 0; i < ENLACES_MAXIMOS; ++i) {
        struct stat st {};
        if (::lstat(ruta.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::array<char, 4096> destino{};
        const ssize_t n = ::readlink(ruta.c_str(), destino.data(), destino.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == destino.size()) return ENAMETOOLONG;
        const fs::path d(std::string(destino.data(), static_cast<std::size_t>(n)));
        ruta = d.is_absolute() ? d : ruta.parent_path() / d;
    }
    return ELOOP;
}

mode_t modo_normal() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

// ".NOMBRE." y las seis letras o cifras que pone mkstemp.
bool es_temporal_de(const std::string& candidato, const std::string& nombre) {
    const std::string prefijo = "." + nombre + ".";
    if (candidato.size() != prefijo.size() + 6 || !candidato.starts_with(prefijo)) return false;
    for (std::size_t i = prefijo.size(); i < candidato.size(); ++i) {
        const char c = candidato[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Un temporal reciente puede ser de otro programa que está escribiendo.
void borra_temporales_viejos(const fs::path& carpeta, const std::string& nombre) {
    std::error_code ec;
    fs::directory_iterator it(carpeta, ec);
    if (ec) return;
    const auto limite = std::chrono::system_clock::now() - VIEJO;
    for (const fs::directory_entry& e : it) {
        if (!es_temporal_de(e.path().filename().string(), nombre)) continue;
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (std::chrono::system_clock::from_time_t(st.st_mtime) < limite) ::unlink(e.path().c_str());
    }
}

// Pasa al disco el fichero y el nombre que se le acaba de dar en la carpeta.
void sincroniza_carpeta(const fs::path& carpeta) {
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

namespace {

// Una señal de fin llegada mientras se escribía el temporal: no se pone en
// su sitio, se borra y el programa termina. Nada queda a medias.
void termina_si_hay_senal(const std::string& temporal) {
    if (!senales::pendiente()) return;
    ::unlink(temporal.c_str());
    senales::atiende();
}

}  // namespace

std::string sustituye_fichero(const fs::path& ruta, const std::function<int(int fd)>& escribe) {
    fs::path destino = ruta;
    if (const int e = sigue_enlaces(destino)) return motivo_errno(e);
    struct stat st {};
    const bool existe = ::stat(destino.c_str(), &st) == 0;
    if (!existe && errno != ENOENT) return motivo_errno(errno);
    if (existe && S_ISDIR(st.st_mode)) return motivo_errno(EISDIR);
    if (existe && !S_ISREG(st.st_mode)) return "no es un fichero normal";
    // Uno de sólo lectura no se sustituye, como no se podría abrir para escribir.
    if (existe && ::access(destino.c_str(), W_OK) != 0) return motivo_errno(errno);
    const std::string nombre = destino.filename().string();
    if (nombre.empty()) return motivo_errno(EISDIR);
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    borra_temporales_viejos(carpeta, nombre);

    std::string temporal = (carpeta / ("." + nombre + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0) return motivo_errno(errno);
    int fallo = ::fchmod(fd, existe ? st.st_mode & 07777 : modo_normal()) != 0 ? errno : 0;
    if (!fallo) fallo = escribe(fd);
    // Antes de esperar al disco, y otra vez antes de poner el nuevo en su sitio.
    termina_si_hay_senal(temporal);
    if (!fallo && ::fsync(fd) != 0) fallo = errno;
    if (::close(fd) != 0 && !fallo) fallo = errno;
    termina_si_hay_senal(temporal);
    if (!fallo && ::rename(temporal.c_str(), destino.c_str()) != 0) fallo = errno;
    if (fallo) {
        ::unlink(temporal.c_str());
        return motivo_errno(fallo);
    }
    // Que el cambio de nombre también llegue al disco.
    sincroniza_carpeta(carpeta);
    return {};
}

namespace {

// Cómo se reclama un nombre. Se baja de uno al siguiente cuando el sistema de
// ficheros no sabe hacer el de arriba (FAT no tiene enlaces; renameat2 no
// está en todos).
enum class Reclamo { Enlace, SinSustituir, Exclusivo };

bool no_lo_sabe(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS || e == EINVAL || e == EMLINK; }

// Escribe de nuevo con O_EXCL: el nombre es de quien lo crea, aunque el
// contenido no llegue de una vez. Lo que no se pudo escribir se borra, que
// es nuestro.
int escribe_exclusivo(const fs::path& ruta, const std::function<int(int)>& escribe) {
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo_normal());
    if (fd < 0) return errno;
    int fallo = escribe(fd);
    if (!fallo && ::fsync(fd) != 0) fallo = errno;
    if (::close(fd) != 0 && !fallo) fallo = errno;
    if (fallo) ::unlink(ruta.c_str());
    return fallo;
}

}  // namespace

Creado crea_con_nombre_libre(const fs::path& carpeta, int cuantos, const std::function<std::string(int)>& nombre,
                             const std::function<int(int)>& escribe) {
    if (cuantos < 1) return {};
    const std::string primero = nombre(1);
    borra_temporales_viejos(carpeta, primero);
    std::string temporal = (carpeta / ("." + primero + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0) return {{}, motivo_errno(errno)};
    int fallo = ::fchmod(fd, modo_normal()) != 0 ? errno : 0;
    if (!fallo) fallo = escribe(fd);
    if (!fallo && ::fsync(fd) != 0) fallo = errno;
    if (::close(fd) != 0 && !fallo) fallo = errno;
    if (fallo) {
        ::unlink(temporal.c_str());
        return {{}, motivo_errno(fallo)};
    }
    termina_si_hay_senal(temporal);
    Reclamo como = Reclamo::Enlace;
    bool temporal_vivo = true;
    Creado creado;
    for (int n = 1; n <= cuantos && creado.nombre.empty() && fallo == 0;) {
        const std::string candidato = nombre(n);
        const fs::path ruta = carpeta / candidato;
        int r = 0;
        switch (como) {
        case Reclamo::Enlace: r = ::link(temporal.c_str(), ruta.c_str()) == 0 ? 0 : errno; break;
        case Reclamo::SinSustituir:
#if defined(RENAME_NOREPLACE)
            r = ::renameat2(AT_FDCWD, temporal.c_str(), AT_FDCWD, ruta.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
            if (r == 0) temporal_vivo = false;
#else
            r = ENOSYS;  // sin renameat2 (el navegador): se crea en exclusiva
#endif
            break;
        case Reclamo::Exclusivo: r = escribe_exclusivo(ruta, escribe); break;
        }
        if (r == 0) {
            creado.nombre = candidato;
        } else if (r == EEXIST) {
            ++n;
        } else if (como != Reclamo::Exclusivo && no_lo_sabe(r)) {
            como = como == Reclamo::Enlace ? Reclamo::SinSustituir : Reclamo::Exclusivo;
        } else {
            fallo = r;
        }
    }
    if (temporal_vivo) ::unlink(temporal.c_str());
    if (fallo) creado.motivo = motivo_errno(fallo);
    if (!creado.nombre.empty()) sincroniza_carpeta(carpeta);
    return creado;
}

std::string lee_entero(std::FILE* f, std::size_t maximo, std::string& texto) {
    // Con el tamaño de antemano, la copia en memoria no crece a saltos.
    if (struct stat st {}; ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode))
        texto.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maximo + 1));
    std::array<char, 4096> bloque{};
    std::size_t n = 0;
    while ((n = std::fread(bloque.data(), 1, bloque.size(), f)) > 0) {
        texto.append(bloque.data(), n);
        if (texto.size() > maximo)
            return "pasa de " + (maximo >= std::size_t{1} << 20 ? std::to_string(maximo >> 20) + " MB"
                                                                : std::to_string(maximo >> 10) + " kB");
    }
    return std::ferror(f) ? motivo_errno(errno) : std::string{};
}

int lee_texto(const char* nombre, std::size_t maximo, std::string& texto, std::string& motivo) {
    texto.clear();
    std::FILE* f = abre_para_leer(nombre, false);
    if (f == nullptr) {
        const int e = errno;
        motivo = motivo_lectura(e);
        return e;
    }
    motivo = lee_entero(f, maximo, texto);
    std::fclose(f);
    return motivo.empty() ? 0 : EIO;
}

}  // namespace plataforma::sistema
