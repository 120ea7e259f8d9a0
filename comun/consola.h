// Consola: teclado y texto. En modo texto es el terminal; en modo gráfico el
// texto se dibuja en celdas de 8x16 sobre la pantalla y se copia a la salida.
#pragma once

#include <cstddef>

// Distinto de 0 si hay una tecla esperando; no consume nada.
int kbhit();
// Una tecla sin eco: su byte 437, o 0 y después el código de exploración.
int getch();
// Borra el terminal (en modo texto y si la salida es un terminal).
void clrscr();
// Cursor de texto en columna x, fila y, contadas desde 1; la columna se
// queda con sus 8 bits bajos.
void gotoxy(int x, int y);
// Lee una línea con eco en el cursor; nunca escribe más de tam bytes (con el
// NUL): lo que no cabe se rechaza al teclearlo. Termina con Intro.
char* gets(char* buffer, std::size_t tam);
// Salida con formato, texto en la página 437.
int cprintf(const char* formato, ...) __attribute__((format(printf, 1, 2)));
// fflush(stdin): descarta la entrada de línea pendiente; el búfer del teclado queda.
void vaciaentrada();
