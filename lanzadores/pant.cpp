// pant: lanzador con menú de tres entradas, ayuda paginada de "AYUDA.HLP" y
// creación de un fichero de dibujo vacío con el nombre que se teclee.
#include <array>
#include <cstdio>
#include <string>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/graficos.h"
#include "comun/mouse.h"
#include "comun/texto437.h"
#include "lanzadores/menu.h"

namespace pant {

// ---------------------------------------------------------------- Datos

// Página de la ayuda: 16 filas de 50 caracteres.
constexpr int COLUMNAS = 50;
constexpr int FILAS = 16;

// Variables del programa; x e y, la última posición leída con RatonPos, son
// las del menú.
using lanzadores::x;
using lanzadores::y;
int existeraton = 0;  // lo que devolvió IniciaRaton
int eleccion = 0;     // entrada elegida en el menú

// ---------------------------------------------------------------- Ayuda

// Muestra "AYUDA.HLP" en páginas de 16 filas de 50 caracteres, una tecla por
// página. Dibuja con el tipo de letra y el color que dejó el menú.
void Ayuda() {
    std::array<char, 2> mensaje{};  // un carácter y el NUL
    int l = 0;                      // fila de la página

    NoRaton();
    cleardevice();
    // El aviso de un fichero que no se abre, o que no se puede leer entero.
    auto aviso = [] {
        outtextxy(0, 1, "ERROR al intentar abrir el fichero AYUDA.HLP"_cp437);
        // La tecla se queda sin leer, para la próxima lectura del teclado.
        while (!kbhit()) {
        }
        SiRaton();
    };
    std::FILE* fl = lanzadores::AbreAyuda();
    if (!fl) {
        aviso();
        return;
    }
    while (!std::feof(fl)) {
        if (std::ferror(fl)) {
            std::fclose(fl);
            cleardevice();
            aviso();
            return;
        }
        if (l < FILAS) {
            for (int i = 0; i < COLUMNAS; ++i) {
                if (std::fgets(mensaje.data(), 2, fl) == nullptr) break;
                outtextxy(i * 12, l * 24, mensaje.data());
            }
            ++l;
        } else {
            outtextxy(1, l * 26, "Pulse cualquier tecla para continuar"_cp437);
            getch();
            vaciaentrada();
            cleardevice();
            l = 0;
        }
    }
    outtextxy(1, l * 26, "Pulse cualquier tecla para finalizar"_cp437);
    getch();
    vaciaentrada();
    std::fclose(fl);
    SiRaton();
}

// ---------------------------------------------------------------- Nuevo dibujo

// Franja de 120 píxeles de ancho a la derecha del centro. bar rellena con el
// relleno en vigor, el que dejó el resaltado del menú, no con el color.
void BarraTareas() {
    setcolor(1);
    bar(360, 0, 479, 639);
}

// Nombre de fichero simple de la carpeta actual: no vacío, sin separadores
// de ruta ni caracteres de control.
bool NombreValido(const char* nombre) {
    if (nombre[0] == '\0') return false;
    for (const char* p = nombre; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
    }
    return true;
}

// Pide un nombre, crea ese fichero vacío (nunca vacía uno que ya exista),
// dibuja la franja y espera un clic. Devuelve siempre 0.
int Dibujo() {
    std::array<char, 8> nombre{};  // 7 caracteres y el NUL

    NoRaton();
    cleardevice();
    settextstyle(2, 0, 1);
    setcolor(15);
    outtextxy(1, 5, "Introduce el nombre del fichero a crear:"_cp437);
    // La consola se queda con los 8 bits bajos de la columna: 297 es la 41,
    // el píxel 320, a la derecha de la pregunta.
    gotoxy(297, 1);
    // Lo que no cabe se rechaza al teclearlo.
    gets(nombre.data(), nombre.size());
    vaciaentrada();

    // El nombre llega en la página 437; en disco se escribe en UTF-8.
    std::FILE* dibujo = nullptr;
    if (NombreValido(nombre.data())) {
        const std::string ruta = cp437_a_utf8(nombre.data());
        dibujo = std::fopen(ruta.c_str(), "wx");  // sólo si no existe
    }
    if (!dibujo) {
        setcolor(4);
        outtextxy(50, 50, "ERROR al intentar crear el fichero,pulse una tecla para continuar"_cp437);
        while (!kbhit()) {
        }
        // El cursor sigue oculto: lo vuelven a mostrar los sondeos del menú.
        return 0;
    }
    BarraTareas();
    do {
        SiRaton();
        RatonPos(&x, &y);
    } while (BotonPulsado(0) != 1);
    std::fclose(dibujo);
    return 0;
}

}  // namespace pant

int main(int argc, char** argv) {
    IniciaPC(argc, argv, "pant", "pant", {}, Avisos::EnPantalla);
    clrscr();
    pant::existeraton = lanzadores::IniciaRatonYGrafico();
    do {
        pant::eleccion =
            lanzadores::Menu(lanzadores::datmenu.data(), lanzadores::Cursor::OcultoAlDibujar);
        if (pant::eleccion == 0)
            pant::Ayuda();
        else if (pant::eleccion == 1)
            pant::Dibujo();
    } while (pant::eleccion != 2);
    SiRaton();
    closegraph();
    return 0;
}
