// Lectura de ficheros como en DOS. En modo texto el par CR LF se lee como un
// solo salto de línea y un Ctrl-Z acaba el fichero; el indicador de fin lo pone,
// como siempre, la lectura que no encuentra nada. Sólo se abren ficheros
// normales: una carpeta o un FIFO con ese nombre no se abren (ni se espera a
// que alguien escriba en el FIFO), como no se abrían en DOS.
#pragma once

#include <cstdio>

namespace plataforma::dispositivos {

// Abre para leer; nullptr con errno puesto si no se puede. En modo texto el
// flujo sólo sabe volver al principio (fseek a 0) y decir dónde va.
std::FILE* abre_para_leer(const char* nombre, bool texto);

}  // namespace plataforma::dispositivos
