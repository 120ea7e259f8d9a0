// Ficheros como los abrían los programas en DOS.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// fopen de lectura: "r" y "rt" en modo texto (CR LF es un salto de línea, un
// Ctrl-Z acaba el fichero), "rb" sin traducir nada. Sólo abre ficheros
// normales; nullptr con errno puesto si no puede.
std::FILE* dosfopen(const char* nombre, const char* modo);

// Dónde abrir un fichero de datos del programa (Ayuda.dat, AYUDA.HLP): el de
// la carpeta actual si existe, si no el instalado, si no el nombre tal cual.
std::string RutaDeDato(const char* nombre);

// Motivo en español de un error del sistema (errno), para los mensajes.
std::string motivo_error(int error);

// Sustituye el fichero 'nombre' por estos bytes de una vez, a través de un
// temporal ".nombre.XXXXXX" de su carpeta: queda el viejo o el nuevo entero.
// Sigue los enlaces simbólicos y conserva los permisos. "" o el motivo.
std::string sustituye_fichero(const char* nombre, const void* datos, std::size_t n);

// Como la de arriba, con los bytes que `escribe` va dando a `pon` poco a poco,
// sin tenerlos todos en memoria. Si `escribe` devuelve false, no se sustituye
// nada.
using PonBytes = std::function<void(std::string_view)>;
std::string sustituye_fichero(const char* nombre, const std::function<bool(const PonBytes& pon)>& escribe);

// Salida que se escribe poco a poco ("ab" o "wb"). Un FIFO sin lector no se
// espera. nullptr y el motivo en *motivo si no se puede.
std::FILE* abre_salida(const char* nombre, bool anade, std::string& motivo);

// Un nombre de fichero para los mensajes, con los bytes de control en \xNN.
std::string nombre_legible(const char* nombre);
