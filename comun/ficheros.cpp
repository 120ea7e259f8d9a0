#include "comun/ficheros.h"

#include <cerrno>
#include <string_view>

#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/motivo.h"
#include "plataforma/sistema/instalacion.h"

std::FILE* dosfopen(const char* nombre, const char* modo) {
    const std::string_view m = modo;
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

std::FILE* abre_salida(const char* nombre, bool anade, std::string& motivo) {
    std::FILE* f = plataforma::sistema::abre_para_escribir(nombre, anade);
    if (f == nullptr) motivo = plataforma::sistema::motivo_salida(errno, plataforma::cita(nombre));
    return f;
}

std::string nombre_legible(const char* nombre) { return plataforma::legible(nombre); }
