// Pintolar: arranque, menú principal y despedida.
#include <array>
#include <cstdio>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "comun/arranque.h"
#include "comun/aviso.h"
#include "comun/bitacora.h"
#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/texto437.h"
#include "ayuda.h"
#include "grabacion.h"
#include "lienzo.h"
#include "menu.h"
#include "opciones.h"
#include "teclado.h"

namespace dibujo {

namespace {

// El menú principal; las entradas vecinas comparten las filas 200, 240 y 280.
constexpr std::array<SMenu, 4> Menu{{
    {260, 160, 379, 200, "Dibujar"},
    {260, 200, 379, 240, "Ayuda"},
    {260, 240, 379, 280, "Opciones"},
    {260, 280, 379, 320, "Salir"},
}};
enum EntradaMenu { DIBUJAR = 0, AYUDA = 1, OPCIONES = 2, SALIR_MENU = 3 };

// Con los ajustes que deja DibujaMenu: amarillo, gótica de tamaño 2, centrado.
void Titulo() {
    outtextxy(getmaxx() / 2, 40, "Pintolar"_cp437);
}

int AbreRegistro(const char* fichero, bool abrir);

// Un mensaje de la salida de errores como frase de la pantalla.
std::string Mayuscula(std::string t) {
    if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t;
}

// El nombre libre con que se guarda aparte un fichero mal escrito, en su
// misma carpeta: "fondos.txt" da "fondos-dañado-1.txt" (o -2, -3...).
std::string NombreDeDanado(const std::string& fichero, int desde) {
    const std::filesystem::path p(fichero);
    const std::string raiz = p.stem().string(), extension = p.extension().string();
    for (int n = desde;; ++n) {
        const std::filesystem::path candidato = p.parent_path() / (raiz + "-dañado-" + std::to_string(n) + extension);
        std::error_code ec;
        if (std::filesystem::symlink_status(candidato, ec).type() == std::filesystem::file_type::not_found)
            return candidato.string();
    }
}

// Un registro mal escrito, en la pantalla: con Intro se guarda aparte y se
// empieza uno vacío con su nombre; con Esc no se toca nada y se sale con 2.
int RegistroMalEscrito(const char* fichero, const std::string& error) {
    std::string danado = NombreDeDanado(fichero, 1);
    const int tecla = PantallaDeAviso({"No se puede seguir el dibujo: el fichero está mal escrito.", error, "",
                                       "Intro: se guarda como " + nombre_legible(danado.c_str()) +
                                           " y se empieza uno nuevo, vacío.",
                                       "Esc: se sale sin tocar nada."},
                                      "\r\x1b", 2);
    if (tecla != 13) return 2;
    int e = 0;
    // Si entretanto alguien ha creado ese nombre, el siguiente libre: nunca se sustituye nada.
    for (int n = 2; (e = renombra_sin_sustituir(fichero, danado.c_str())) == EEXIST; ++n)
        danado = NombreDeDanado(fichero, n);
    if (e != 0) {
        const std::string motivo = "no se pudo guardar " + nombre_legible(fichero) + " como " +
                                   nombre_legible(danado.c_str()) + ": " + motivo_error(e);
        std::fprintf(stderr, "ERROR: %s\n", motivo.c_str());
        PantallaDeAviso({Mayuscula(motivo), "", "Pulse una tecla."}, "", 2);
        return 2;
    }
    std::fprintf(stderr, "dibujo: el fichero mal escrito queda como %s; %s empieza vacío\n",
                 nombre_legible(danado.c_str()).c_str(), nombre_legible(fichero).c_str());
    return AbreRegistro(fichero, true);
}

// Abre el fichero de --grabar o --abrir (y con `abrir` lee su último dibujo).
// 0 si se sigue; si no, el estado de salida, ya dicho en la salida de errores
// y en la pantalla, que es lo que se ve desde el menú del escritorio: 5 si
// otro Pintolar lo tiene abierto, 2 si no se puede.
int AbreRegistro(const char* fichero, bool abrir) {
    std::string motivo;
    switch (AbreGrabacion(fichero, motivo)) {
    case AperturaGrabacion::EnUso: {
        const std::string nombre = nombre_legible(fichero);
        std::fprintf(stderr, "dibujo: %s ya está abierto en otra ventana de Pintolar\n", nombre.c_str());
        PantallaDeAviso({nombre + " ya está abierto en otra ventana de Pintolar.", "Pulse una tecla."}, "", 5);
        return 5;
    }
    case AperturaGrabacion::Fallo: {
        const std::string linea = "el fichero de grabación " + nombre_legible(fichero) + ": " + motivo;
        std::fprintf(stderr, "ERROR: no se pudo abrir %s\n", linea.c_str());
        PantallaDeAviso({"No se pudo abrir " + linea, "", "Pulse una tecla."}, "", 2);
        return 2;
    }
    case AperturaGrabacion::Abierta: break;
    }
    if (!abrir) return 0;
    std::string error;
    switch (AbreDibujo(fichero, error)) {
    case Recorrido::Bien: return 0;
    case Recorrido::MalEscrito:
        std::fprintf(stderr, "dibujo: %s\n", error.c_str());
        return RegistroMalEscrito(fichero, error);
    case Recorrido::Ilegible: break;
    }
    std::fprintf(stderr, "dibujo: %s\n", error.c_str());
    PantallaDeAviso({Mayuscula(error), "", "Pulse una tecla."}, "", 2);
    return 2;
}

}  // namespace

// Arranque, bucle del menú principal y despedida. Devuelve el estado de salida.
int Pintolar() {
    if (IniciaRaton() == 0) {
        cprintf("%s", "ERROR:No se ha podido inicializar el ratón"_cp437.c_str());
        return 1;
    }
    NoRaton();
    IniModoGrafico();
    IniciaOpciones();
    DibujaMenu(Menu.data(), 4);
    Titulo();
    SiRaton();
    do {
        RatonPos(&x, &y);
        GestionaResaltes(x, y, Menu.data(), 4);
        if (pixelado != 0) MiraTecla();
        if (BotonPulsado(0) == 0 && pix == 0) continue;
        // La pulsación cuenta en la posición leída al principio de esta vuelta.
        pix = 0;
        op = CalculaBotonPulsado(x, y, Menu.data(), 4);
        switch (op) {
        case DIBUJAR:
            ProgramaDibujo();
            NoRaton();
            cleardevice();
            setcolor(14);
            Titulo();
            DibujaMenu(Menu.data(), 4);
            SiRaton();
            break;
        case AYUDA:
            MuestraAyuda("Ayuda.dat");
            DibujaMenu(Menu.data(), 4);
            Titulo();
            Resalta(Menu.data(), AYUDA);
            SiRaton();
            break;
        case OPCIONES:
            PantallaOpciones();
            NoRaton();
            cleardevice();
            DibujaMenu(Menu.data(), 4);
            Titulo();
            SiRaton();
            break;
        default:
            break;
        }
    } while (op != SALIR_MENU);
    closegraph();
    if (opc != nullptr) {
        std::fclose(opc);
        opc = nullptr;
    }
    cprintf("%s", "¡Gracias por usar Pintolar ver 1.0!\nHecho por el equipo de Pintolar"_cp437.c_str());
    return 0;
}

}  // namespace dibujo

int main(int argc, char** argv) {
    // Antes que el final del PC: así corre después, con el terminal ya devuelto.
    std::atexit(dibujo::TerminaGrabacion);
    std::string ficherograbar;
    std::string ficheroabrir;
    const std::array<OpcionPrograma, 2> opciones{{
        {"--grabar", "FICHERO", "guarda en FICHERO las sentencias de cada dibujo", &ficherograbar},
        {"--abrir", "FICHERO", "sigue el último dibujo de FICHERO y graba en él (--grabar FICHERO)", &ficheroabrir},
    }};
    IniciaPC(argc, argv, "dibujo", "Pintolar", opciones, Avisos::EnPantalla);
    if (!ficheroabrir.empty()) {
        if (!ficherograbar.empty() && ficherograbar != ficheroabrir) {
            std::fprintf(stderr, "dibujo: --abrir ya graba en su fichero: no va con --grabar %s\n",
                         ficherograbar.c_str());
            return 2;
        }
        ficherograbar = ficheroabrir;
    }
    if (!ficherograbar.empty())
        if (const int estado = dibujo::AbreRegistro(ficherograbar.c_str(), !ficheroabrir.empty()); estado != 0)
            return estado;
    return dibujo::Pintolar();
}
