/*
 * Adapts the programs' file calls to the platform's system layer. The opening functions signal
 * failure with a null pointer, while the replacing ones return a text that is empty on success.
 * Both replacing forms hand over a callback that writes to a given descriptor and returns an error
 * number, or 0.
 */
#include "comun/ficheros.h"

#include <cerrno>
#include <string_view>

#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/motivo.h"
#include "plataforma/sistema/instalacion.h"

std::FILE* dosfopen(const char* nombre, const char* modo) {
    const std::string_view m = modo;
    // Only reading modes pass; "w" or "r+" fails with EINVAL before any file is touched.
    if (m != "r" && m != "rt" && m != "rb") {
        errno = EINVAL;
        return nullptr;
    }
    return plataforma::sistema::abre_para_leer(nombre, m != "rb");
}

std::string RutaDeDato(const char* nombre) { return plataforma::ruta_de_dato(nombre); }

std::string motivo_error(int error) { return plataforma::motivo_errno(error); }

std::string sustituye_fichero(const char* nombre, const void* datos, std::size_t n) {
    return plataforma::sistema::sustituye_fichero(
        nombre, [&](int fd) { return plataforma::sistema::escribe_todo(fd, datos, n); });
}

std::string sustituye_fichero(const char* nombre, const std::function<bool(const PonBytes& pon)>& escribe) {
    return plataforma::sistema::sustituye_fichero(nombre, [&](int fd) {
        // De trozo en trozo: ni una escritura por sentencia ni todo en memoria.
        constexpr std::size_t TROZO = std::size_t{64} << 10;
        std::string trozo;
        int fallo = 0;
        const PonBytes pon = [&](std::string_view b) {
            trozo += b;
            // After a failed write nothing more goes to fd, so the first error is the one
            // reported.
            if (trozo.size() < TROZO || fallo != 0) return;
            fallo = plataforma::sistema::escribe_todo(fd, trozo.data(), trozo.size());
            trozo.clear();
        };
        const bool bien = escribe(pon);
        // Writes the tail shorter than a full block: 150 KB given in 1 KB pieces leaves 22 KB for
        // here.
        if (fallo == 0) fallo = plataforma::sistema::escribe_todo(fd, trozo.data(), trozo.size());
        // A write error takes precedence; a false from escribe alone becomes ECANCELED, so the
        // result is nonzero and the replacement is abandoned.
        return fallo != 0 ? fallo : bien ? 0 : ECANCELED;
    });
}

std::FILE* abre_salida(const char* nombre, bool anade, std::string& motivo) {
    std::FILE* f = plataforma::sistema::abre_para_escribir(nombre, anade);
    if (f == nullptr) motivo = plataforma::sistema::motivo_salida(errno, plataforma::cita(nombre));
    return f;
}

std::string nombre_legible(const char* nombre) { return plataforma::legible(nombre); }
