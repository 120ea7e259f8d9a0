// Ficheros como los abrían los programas en DOS.
#pragma once

#include <cstdio>
#include <string>

// fopen de lectura: "r" y "rt" en modo texto (CR LF es un salto de línea, un
// Ctrl-Z acaba el fichero), "rb" sin traducir nada. Sólo abre ficheros
// normales; nullptr con errno puesto si no puede.
std::FILE* dosfopen(const char* nombre, const char* modo);

// Dónde abrir un fichero de datos del programa (Ayuda.dat, AYUDA.HLP): el de
// la carpeta actual si existe, si no el instalado, si no el nombre tal cual.
std::string RutaDeDato(const char* nombre);

// Motivo en español de un error del sistema (errno), para los mensajes.
std::string motivo_error(int error);
