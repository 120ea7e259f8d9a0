// La consola de los programas sobre la del PC emulado.
#include "comun/consola.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "plataforma/dispositivos/consola_texto.h"

namespace d = plataforma::dispositivos;

int kbhit() { return d::consola().hay_tecla() ? 1 : 0; }
int getch() { return d::consola().lee_tecla(); }
void clrscr() { d::consola().borra(); }
void gotoxy(int x, int y) { d::consola().situa(x, y); }
char* gets(char* buffer, std::size_t tam) { return d::consola().lee_linea(buffer, tam); }
void vaciaentrada() { d::consola().descarta_linea(); }

int cprintf(const char* formato, ...) {
    char corto[256];
    std::va_list a;
    va_start(a, formato);
    std::va_list b;
    // The first vsnprintf uses up a, so a second pass over the same arguments needs its own copy,
    // taken beforehand and released on each path.
    va_copy(b, a);
    const int n = std::vsnprintf(corto, sizeof corto, formato, a);
    va_end(a);
    if (n < 0) {
        va_end(b);
        return n;
    }
    // n leaves out the NUL: 255 characters still fit in corto, while 256 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof corto) {
        va_end(b);
        d::consola().escribe({corto, static_cast<std::size_t>(n)});
        return n;
    }
    // One byte more than the text, for the NUL that vsnprintf writes; the resize below drops it
    // before output.
    std::string largo(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(largo.data(), largo.size(), formato, b);
    va_end(b);
    largo.resize(static_cast<std::size_t>(n));
    d::consola().escribe(largo);
    return n;
}
