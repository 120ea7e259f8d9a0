// pantalla: la variante anterior del lanzador. El mismo menú que pant, una
// pantalla de ayuda que sólo muestra una palabra fija y un aviso, y ninguna
// acción para "Nuevo Dibujo". Sus pantallas dibujan con el cursor a la vista.
#include <array>
#include <cstdio>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/graficos.h"
#include "comun/mouse.h"
#include "comun/texto437.h"
#include "lanzadores/menu.h"

namespace pantalla {

// ---------------------------------------------------------------- Datos

// Tamaño de cada registro de "AYUDA.HLP" que se lee.
constexpr std::size_t REGISTRO = 80;

// Variables del programa.
int existeraton = 0;  // lo que devolvió IniciaRaton
int eleccion = 0;     // entrada elegida en el menú

// ---------------------------------------------------------------- Ayuda

// Espera una tecla o una pulsación de cualquier botón. La tecla se queda sin
// leer: como pantalla no lee teclas, las esperas siguientes acaban enseguida.
void Espera() {
    for (;;) {
        if (kbhit()) return;
        if (BotonPulsado(0) == 1) return;
        if (BotonPulsado(1) == 1) return;
        if (BotonPulsado(2) == 1) return;
    }
}

// Lee "AYUDA.HLP" de principio a fin y muestra sobre el menú la palabra fija
// "mensaje" y el aviso, sin nada del texto del fichero.
void Ayuda() {
    std::array<char, REGISTRO> mensaje{};  // un registro del fichero
    int l = 1;                             // la x de cada texto es 26 * l

    // El aviso de un fichero que no se abre, o que no se puede leer entero.
    auto aviso = [] {
        outtextxy(26, 1, "ERROR al intentar habrir el fichero AYUDA.HLP"_cp437);
        Espera();
    };
    std::FILE* fl = lanzadores::AbreAyuda();
    if (!fl) {
        aviso();
        return;
    }
    while (std::fread(mensaje.data(), REGISTRO, 1, fl) != 0) {
    }
    if (std::ferror(fl)) {
        std::fclose(fl);
        aviso();
        return;
    }
    outtextxy(26 * l, 1, "mensaje"_cp437);
    l = 2;
    // Se solapa con la palabra anterior, como siempre lo hizo.
    outtextxy(26 * l, 1, "Pulse el ratón o una tecla para continuar"_cp437);
    Espera();
    std::fclose(fl);
}

}  // namespace pantalla

int main(int argc, char** argv) {
    IniciaPC(argc, argv, "pantalla", "pantalla", {}, Avisos::EnPantalla);
    pantalla::existeraton = lanzadores::IniciaRatonYGrafico();
    do {
        pantalla::eleccion =
            lanzadores::Menu(lanzadores::datmenu.data(), lanzadores::Cursor::ALaVista);
        // 1, "Nuevo Dibujo": nada; el menú se vuelve a dibujar.
        if (pantalla::eleccion == 0) pantalla::Ayuda();
    } while (pantalla::eleccion != 2);
    closegraph();
    return 0;
}
