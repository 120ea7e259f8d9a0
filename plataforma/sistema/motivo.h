// Motivo en español de un error del sistema (errno), para los mensajes.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace plataforma {

// A lookup on the number passed in, not on the global errno, so a caller can save the code and ask
// later. Codes stacked on one return share its text.
inline std::string motivo_errno(int e) {
    switch (e) {
    case ENOENT: return "no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ENOSPC:
    case EDQUOT: return "no queda espacio";
    case EFBIG: return "el fichero pasa del tamaño permitido";
    case ELOOP: return "demasiados enlaces simbólicos";
    case EIO: return "error de entrada y salida";
    case EROFS: return "el sistema de ficheros es de sólo lectura";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE: return "demasiados ficheros abiertos";
    // Any other code, 0 included, ends here; strerror's wording follows the process locale.
    default: return std::string("error del sistema: ") + std::strerror(e);
    }
}

}  // namespace plataforma
