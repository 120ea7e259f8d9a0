/*
 * Gives a test process a tmpfs of chosen size in its own mount namespace, then resizes it or fills
 * it; the namespace is entered once, and later mounts reuse it.
 */
#include "disco.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace pruebas {

namespace {

// Becomes true only after both unshare and the private remount succeed, so a failure in either
// makes the next call start again.
bool en_espacio_propio = false;

}  // namespace

std::string monta_disco_pequeno(const std::filesystem::path& carpeta, int kb) {
    if (!en_espacio_propio) {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // Que nada de lo montado aquí se vea fuera.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mount --make-rprivate: ") + std::strerror(errno);
        en_espacio_propio = true;
    }
    // With kb = 64 the option reads "size=64k".
    const std::string opciones = "size=" + std::to_string(kb) + "k";
    if (::mount("tmpfs", carpeta.c_str(), "tmpfs", 0, opciones.c_str()) != 0)
        return std::string("mount tmpfs: ") + std::strerror(errno);
    return {};
}

std::string cambia_disco(const std::filesystem::path& carpeta, int kb) {
    const std::string opciones = "size=" + std::to_string(kb) + "k";
    // MS_REMOUNT alters the tmpfs in place, so its files stay.
    if (::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_REMOUNT, opciones.c_str()) != 0)
        return std::string("mount -o remount: ") + std::strerror(errno);
    return {};
}

void llena_disco(const std::filesystem::path& fichero) {
    const int fd = ::open(fichero.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::array<char, 4096> bloque{};
    bloque.fill('x');
    // A short write still counts as progress; only 0 or an error, such as ENOSPC, ends the loop.
    while (::write(fd, bloque.data(), bloque.size()) > 0) {
    }
    // Lo que quede por debajo de un bloque.
    while (::write(fd, bloque.data(), 1) > 0) {
    }
    ::close(fd);
}

}  // namespace pruebas
