// Lectura de ficheros como en DOS. En modo texto el par CR LF se lee como un
// solo salto de línea y un Ctrl-Z acaba el fichero; el indicador de fin lo pone,
// como siempre, la lectura que no encuentra nada. Sólo se abren ficheros
// normales: una carpeta o un FIFO con ese nombre no se abren (ni se espera a
// que alguien escriba en el FIFO), como no se abrían en DOS.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace plataforma::sistema {

// Abre para leer; nullptr con errno puesto si no se puede. En modo texto el
// flujo sólo sabe volver al principio (fseek a 0) y decir dónde va.
std::FILE* abre_para_leer(const char* nombre, bool texto);

// Abre una salida que se escribe poco a poco (grabaciones, registros): crea el
// fichero si falta y, si 'anade', escribe al final; si no, lo vacía. Un FIFO
// sin nadie que lea no se espera: nullptr y ENXIO. nullptr con errno puesto si
// no se puede.
std::FILE* abre_para_escribir(const char* nombre, bool anade);

// Motivo de un fallo de abre_para_escribir; el nombre, ya citado, sólo sale
// cuando es un FIFO sin lector.
std::string motivo_salida(int error, const std::string& nombre);

// Motivo de un fallo de abre_para_leer: lo que no es un fichero normal (un
// FIFO, un dispositivo) no se abre.
std::string motivo_lectura(int error);

// Sustituye 'ruta' de una vez: escribe en un temporal ".NOMBRE.XXXXXX" de la
// misma carpeta, lo pasa al disco y le cambia el nombre; así, falle lo que
// falle, queda el fichero viejo o el nuevo entero. Un enlace simbólico se
// sigue hasta su destino, que es lo que se sustituye; un destino que no es un
// fichero normal (carpeta, FIFO, dispositivo) no se toca. El fichero nuevo
// lleva los permisos del viejo, o los normales según la umask. De paso borra
// los temporales de ese nombre de más de un minuto que dejó alguien
// interrumpido. 'escribe' recibe el descriptor y devuelve 0 o el errno del
// fallo. Devuelve "" o el motivo en español. Si mientras se escribe llega
// SIGINT o SIGTERM, el temporal se borra, el fichero viejo se queda y el
// programa termina aquí (senales::atiende).
std::string sustituye_fichero(const std::filesystem::path& ruta, const std::function<int(int fd)>& escribe);

// Crea un fichero nuevo con el primer nombre libre de la serie nombre(1) ..
// nombre(cuantos) en 'carpeta'. Nada de lo que ya tenga ese nombre se
// sustituye ni se atraviesa (un fichero, una carpeta, un enlace aunque
// cuelgue), tampoco lo que otro cree mientras tanto: el contenido va entero
// a un temporal y el nombre se reclama de una vez, con link(), o con
// renameat2 sin sustituir u O_EXCL donde el sistema de ficheros no los tiene.
// 'escribe' recibe el descriptor y devuelve 0 o el errno del fallo. Una
// señal de fin a medias, como en sustituye_fichero.
struct Creado {
    std::string nombre;  // el que se creó; vacío si no
    std::string motivo;  // en español, si falló; vacío si no quedaba ningún nombre
};
Creado crea_con_nombre_libre(const std::filesystem::path& carpeta, int cuantos,
                             const std::function<std::string(int)>& nombre, const std::function<int(int fd)>& escribe);

// Lee hasta el final un fichero ya abierto, de texto de personas (un guion, un
// registro): más de 'maximo' bytes es un error (o /dev/zero). "" o el motivo.
std::string lee_entero(std::FILE* f, std::size_t maximo, std::string& texto);

// Lee entero, sin traducir, un fichero de texto de personas (un guion, una
// configuración): sólo si es un fichero normal, así un FIFO no se espera ni
// /dev/zero se lee sin fin, y con 'maximo' bytes como mucho. 0, o el errno
// del fallo (EIO si no se pudo leer entero) y el motivo en español.
int lee_texto(const char* nombre, std::size_t maximo, std::string& texto, std::string& motivo);

// Todo 'n' bytes en fd, reintentando las escrituras cortas; 0 o el errno.
int escribe_todo(int fd, const void* datos, std::size_t n);

}  // namespace plataforma::sistema
