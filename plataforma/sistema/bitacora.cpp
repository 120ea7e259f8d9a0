#include "plataforma/sistema/bitacora.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plataforma::sistema {

namespace {

// El último byte del fichero ya abierto `st`, leído por su nombre (el
// descriptor es sólo de escritura); un salto si no se puede leer.
char ultimo_byte(const char* nombre, const struct stat& st) {
    char c = '\n';
    const int fd = ::open(nombre, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return c;
    struct stat otro {};
    if (::fstat(fd, &otro) == 0 && otro.st_dev == st.st_dev && otro.st_ino == st.st_ino && st.st_size > 0 &&
        ::pread(fd, &c, 1, static_cast<off_t>(st.st_size - 1)) != 1)
        c = '\n';
    ::close(fd);
    return c;
}

}  // namespace

Bitacora::~Bitacora() { cierra(); }

void Bitacora::cierra() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Bitacora::Apertura Bitacora::abre(const char* nombre, int& error) {
    cierra();
    // Sólo para escribir: abierto también para leer, un FIFO tendría lector
    // (el propio programa) y se llenaría. Sin O_NONBLOCK, abrir un FIFO para
    // escribir espera a que alguien lo lea.
    const int fd = ::open(nombre, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return Apertura::Fallo;
    }
    return termina_de_abrir(nombre, fd, error);
}

Bitacora::Apertura Bitacora::termina_de_abrir(const char* nombre, int fd, int& error) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
        ::close(fd);
        return Apertura::Fallo;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = EISDIR;
        return Apertura::Fallo;
    }
    // Sólo un fichero normal es un registro de alguien: /dev/null o un FIFO
    // los pueden usar dos a la vez.
    if (S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e == EWOULDBLOCK) {
            ::close(fd);
            return Apertura::EnUso;
        }
        // ENOLCK, EINVAL: un sistema de ficheros sin cerrojos; se sigue sin él.
    }
    fd_ = fd;
    normal_ = S_ISREG(st.st_mode);
    tamano_ = normal_ ? static_cast<std::int64_t>(st.st_size) : 0;
    acababa_en_salto_ = true;
    if (normal_ && tamano_ > 0) acababa_en_salto_ = ultimo_byte(nombre, st) == '\n';
    return Apertura::Abierta;
}

int Bitacora::anade(std::string_view bytes) {
    if (fd_ < 0) return EBADF;
    // El principio es el final de verdad: si alguien más ha escrito, el
    // recorte no se lleva lo suyo.
    if (struct stat st {}; normal_ && ::fstat(fd_, &st) == 0) tamano_ = static_cast<std::int64_t>(st.st_size);
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    int fallo = 0;
    while (n > 0) {
        const ssize_t k = ::write(fd_, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            fallo = k < 0 ? errno : EIO;
            break;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    if (fallo == 0) {
        tamano_ += static_cast<std::int64_t>(bytes.size());
        return 0;
    }
    if (normal_ && p != bytes.data()) {
        while (::ftruncate(fd_, static_cast<off_t>(tamano_)) != 0 && errno == EINTR) {
        }
    }
    return fallo;
}

int renombra_sin_sustituir(const char* de, const char* a) {
    // link() no sustituye nunca: el nombre nuevo se reclama de una vez.
    if (::link(de, a) == 0) {
        if (::unlink(de) == 0) return 0;
        const int e = errno;
        ::unlink(a);
        return e;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    // Un sistema de ficheros sin enlaces duros: se mira antes, y sólo queda
    // el instante entre mirar y cambiar el nombre.
    struct stat st {};
    if (::lstat(a, &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(de, a) == 0 ? 0 : errno;
}

int Bitacora::recorta(std::int64_t tamano) {
    if (fd_ < 0) return EBADF;
    if (tamano < 0) tamano = 0;
    if (normal_ && ::ftruncate(fd_, static_cast<off_t>(tamano)) != 0) return errno;
    tamano_ = tamano;
    return 0;
}

}  // namespace plataforma::sistema
