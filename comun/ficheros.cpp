#include "ficheros.h"

#include <cerrno>
#include <string_view>

#include "plataforma/dispositivos/ficheros.h"
#include "plataforma/dispositivos/motivo.h"
#include "plataforma/instalacion.h"

std::FILE* dosfopen(const char* nombre, const char* modo) {
    const std::string_view m = modo;
    if (m != "r" && m != "rt" && m != "rb") {
        errno = EINVAL;
        return nullptr;
    }
    return plataforma::dispositivos::abre_para_leer(nombre, m != "rb");
}

std::string RutaDeDato(const char* nombre) { return plataforma::ruta_de_dato(nombre); }

std::string motivo_error(int error) { return plataforma::motivo_errno(error); }
