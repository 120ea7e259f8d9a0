#include "plataforma/dispositivos/ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <list>

namespace plataforma::dispositivos {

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

}  // namespace plataforma::dispositivos
