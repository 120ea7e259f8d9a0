// pantalla: la variante anterior del lanzador. El mismo menú que pant, una
// pantalla de ayuda que sólo muestra una palabra fija y un aviso, y ninguna
// acción para "Nuevo Dibujo". Sus pantallas dibujan con el cursor a la vista.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/texto437.h"

namespace pantalla {

// ---------------------------------------------------------------- Datos

// Una entrada del menú: esquina de su leyenda y la leyenda.
struct elemento {
    std::int16_t x;
    std::int16_t y;
    std::array<char, 13> opcion;  // como mucho 12 caracteres y el NUL
};

// Leyenda de 12 caracteres como mucho, comprobada al compilar.
consteval std::array<char, 13> Leyenda(const auto& texto) {
    const std::string_view v = texto.vista();
    if (v.size() > 12) throw "leyenda de más de 12 caracteres";
    std::array<char, 13> a{};
    for (std::size_t i = 0; i < v.size(); ++i) a[i] = v[i];
    return a;
}

constexpr std::array<elemento, 3> datmenu{{
    {260, 200, Leyenda("Ayuda"_cp437)},
    {260, 230, Leyenda("Nuevo Dibujo"_cp437)},
    {260, 260, Leyenda("Salir"_cp437)},
}};

// Zonas sensibles de las entradas: límites fijos y estrictos.
struct Zona {
    int x1, y1, x2, y2;
};
constexpr std::array<Zona, 3> zonas{{
    {250, 200, 400, 230},
    {250, 230, 400, 260},
    {250, 260, 400, 290},
}};
constexpr int NINGUNA = 3;  // ninguna entrada bajo el puntero o iluminada

// Tamaño de cada registro de "AYUDA.HLP" que se lee.
constexpr std::size_t REGISTRO = 80;

// Variables del programa.
int existeraton = 0;  // lo que devolvió IniciaRaton
int x = 0, y = 0;     // última posición leída con RatonPos
int eleccion = 0;     // entrada elegida en el menú

// ---------------------------------------------------------------- Menú

// Entrada cuya zona contiene el punto, o NINGUNA.
int EntradaEn(int px, int py) {
    for (int k = 0; k < 3; ++k) {
        const Zona& z = zonas[static_cast<std::size_t>(k)];
        if (px > z.x1 && px < z.x2 && py > z.y1 && py < z.y2) return k;
    }
    return NINGUNA;
}

// Dibuja la banda de la entrada c con el relleno dado y su leyenda encima.
void Banda(const elemento* dm, int c, int relleno) {
    setfillstyle(1, relleno);
    bar(dm[c].x - 9, dm[c].y + 1, dm[c].x + 139, dm[c].y + 29);
    outtextxy(dm[c].x, dm[c].y, dm[c].opcion.data());
}

// Ilumina la entrada c en gris claro.
void Encender(const elemento* dm, int c) { Banda(dm, c, 7); }

// Apaga la entrada c (fondo negro).
void Apagar(const elemento* dm, int c) { Banda(dm, c, 0); }

// Dibuja el menú, sin ocultar el cursor, y lo sondea hasta que se pulse en
// una entrada; la devuelve. El cursor sólo se oculta al cambiar el resaltado.
int Menu(const elemento* dm) {
    int encendido = NINGUNA;  // entrada hallada bajo el puntero en el último sondeo
    int anterior = NINGUNA;   // entrada dibujada iluminada
    int pulsacion = NINGUNA;  // entrada bajo el puntero al ver la pulsación

    cleardevice();
    setcolor(4);
    rectangle(250, 200, 400, 290);
    setcolor(14);
    settextstyle(4, 0, 3);
    for (int i = 0; i < 3; ++i) outtextxy(dm[i].x, dm[i].y, dm[i].opcion.data());
    SiRaton();

    for (;;) {
        RatonPos(&x, &y);
        if (encendido < NINGUNA && encendido != anterior) {
            NoRaton();
            if (anterior < NINGUNA) Apagar(dm, anterior);
            Encender(dm, encendido);
            anterior = encendido;
            SiRaton();
        }
        const int bajo = EntradaEn(x, y);
        if (bajo < NINGUNA) {
            encendido = bajo;
        } else {
            if (encendido < NINGUNA && anterior < NINGUNA) {
                NoRaton();
                Apagar(dm, anterior);
                SiRaton();
            }
            encendido = NINGUNA;
            anterior = NINGUNA;
        }
        if (BotonPulsado(0) == 1) {
            pulsacion = EntradaEn(x, y);
            if (pulsacion < NINGUNA) return pulsacion;
        }
    }
}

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
    std::FILE* fl = dosfopen(RutaDeDato("AYUDA.HLP").c_str(), "rt");
    if (!fl) {
        aviso();
        return;
    }
    std::fseek(fl, 0, SEEK_SET);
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
    IniciaPC(argc, argv, "pantalla", "pantalla");
    pantalla::existeraton = IniciaRaton();
    IniModoGrafico();
    if (pantalla::existeraton == 0) {
        cprintf("%s", "No hay ratón detectado"_cp437.c_str());
        std::exit(1);
    }
    do {
        pantalla::eleccion = pantalla::Menu(pantalla::datmenu.data());
        // 1, "Nuevo Dibujo": nada; el menú se vuelve a dibujar.
        if (pantalla::eleccion == 0) pantalla::Ayuda();
    } while (pantalla::eleccion != 2);
    closegraph();
    return 0;
}
