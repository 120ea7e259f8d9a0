// pant: lanzador con menú de tres entradas, ayuda paginada de "AYUDA.HLP" y
// creación de un fichero de dibujo vacío con el nombre que se teclee.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/texto437.h"

namespace pant {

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

// Zonas sensibles de las entradas: límites fijos, estrictos (el marco y las
// filas 230 y 260 no son de ninguna); coinciden con las bandas iluminadas.
struct Zona {
    int x1, y1, x2, y2;
};
constexpr std::array<Zona, 3> zonas{{
    {250, 200, 400, 230},
    {250, 230, 400, 260},
    {250, 260, 400, 290},
}};
constexpr int NINGUNA = 3;  // ninguna entrada bajo el puntero o iluminada

// Página de la ayuda: 16 filas de 50 caracteres.
constexpr int COLUMNAS = 50;
constexpr int FILAS = 16;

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

// Ilumina la entrada c en gris claro; deja ese relleno en vigor.
void Encender(const elemento* dm, int c) { Banda(dm, c, 7); }

// Apaga la entrada c (fondo negro); deja ese relleno en vigor.
void Apagar(const elemento* dm, int c) { Banda(dm, c, 0); }

// Dibuja el menú y lo sondea hasta que se pulse en una entrada; la devuelve.
// La entrada a la que llega el puntero se ilumina en el sondeo siguiente; al
// salir de todas se apaga en el mismo sondeo.
int Menu(const elemento* dm) {
    int encendido = NINGUNA;  // entrada hallada bajo el puntero en el último sondeo
    int anterior = NINGUNA;   // entrada dibujada iluminada
    int pulsacion = NINGUNA;  // entrada bajo el puntero al ver la pulsación

    NoRaton();
    cleardevice();
    setcolor(4);
    rectangle(250, 200, 400, 290);
    setcolor(14);
    settextstyle(4, 0, 3);
    for (int i = 0; i < 3; ++i) outtextxy(dm[i].x, dm[i].y, dm[i].opcion.data());

    for (;;) {
        // Deshace también una ocultación que haya dejado otra pantalla.
        SiRaton();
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

// Muestra "AYUDA.HLP" en páginas de 16 filas de 50 caracteres, una tecla por
// página. Dibuja con el tipo de letra y el color que dejó el menú.
void Ayuda() {
    std::array<char, 2> mensaje{};  // un carácter y el NUL
    int l = 0;                      // fila de la página

    NoRaton();
    cleardevice();
    // Sólo se lee: un fichero de sólo lectura también se muestra.
    // El aviso de un fichero que no se abre, o que no se puede leer entero.
    auto aviso = [] {
        outtextxy(0, 1, "ERROR al intentar abrir el fichero AYUDA.HLP"_cp437);
        // La tecla se queda sin leer, para la próxima lectura del teclado.
        while (!kbhit()) {
        }
        SiRaton();
    };
    std::FILE* fl = dosfopen(RutaDeDato("AYUDA.HLP").c_str(), "rt");
    if (!fl) {
        aviso();
        return;
    }
    std::fseek(fl, 0, SEEK_SET);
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
    IniciaPC(argc, argv, "pant", "pant");
    clrscr();
    pant::existeraton = IniciaRaton();
    IniModoGrafico();
    if (pant::existeraton == 0) {
        // Sobre la pantalla gráfica, sin cerrarla.
        cprintf("%s", "No hay ratón detectado"_cp437.c_str());
        std::exit(1);
    }
    do {
        pant::eleccion = pant::Menu(pant::datmenu.data());
        if (pant::eleccion == 0)
            pant::Ayuda();
        else if (pant::eleccion == 1)
            pant::Dibujo();
    } while (pant::eleccion != 2);
    SiRaton();
    closegraph();
    return 0;
}
