// "opciones.dat" (5 bytes sin traducción) y la pantalla que lo edita.
#include "opciones.h"

#include <array>
#include <cstdio>

#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mouse.h"
#include "comun/texto437.h"
#include "menu.h"
#include "teclado.h"

namespace dibujo {

namespace {

constexpr const char* FICHERO = "opciones.dat";

// Las siete celdas: tres botones, tres casillas y el deslizador del tono.
constexpr std::array<SMenu, 7> MenuOpciones{{
    {520, 439, 639, 479, "Salir"},
    {396, 439, 515, 479, "Grabar"},
    {520, 394, 639, 434, "Reiniciar"},
    {287, 235, 297, 246, ""},
    {130, 250, 490, 261, ""},
    {287, 265, 297, 276, ""},
    {183, 280, 193, 291, ""},
}};
enum CeldaOpciones {
    SALIR_OPCIONES = 0, GRABAR = 1, REINICIAR = 2, CASILLA_SONIDOS = 3, DESLIZADOR = 4, CASILLA_PIXELADO = 5,
    CASILLA_CENTRO = 6,
};

int h = 0, v = 0;  // posición del puntero en esta pantalla
int resp = 0;      // última celda pulsada, -1 fuera de todas; 0 ("Salir") termina
int tecl = 0;      // 13 tras leer Intro con MiraTecl, si no 0
// Lectura del tono: cabe cualquier valor de 16 bits leído del fichero.
std::array<char, 8> frecuen{};

// El registro tal como va al disco: sonidos, tono (byte bajo primero), pixelado, centro.
using Bytes = std::array<unsigned char, 5>;

Bytes AFichero(const SOpciones& o) {
    const auto f = static_cast<unsigned>(static_cast<std::uint16_t>(o.frecuencia));
    return {static_cast<unsigned char>(o.sonidos), static_cast<unsigned char>(f & 0xFF),
            static_cast<unsigned char>(f >> 8), static_cast<unsigned char>(o.pixelado),
            static_cast<unsigned char>(o.senalizarcentro)};
}

// Un interruptor distinto de 0 (un fichero retocado a mano) vale 1: si no,
// la casilla no se podría apagar, porque se cambia con 1 - valor.
SOpciones DeFichero(const Bytes& b) {
    auto interruptor = [](unsigned char v) { return static_cast<std::int8_t>(v != 0); };
    return {interruptor(b[0]), static_cast<std::int16_t>(static_cast<std::uint16_t>(b[1] | (b[2] << 8))),
            interruptor(b[3]), interruptor(b[4])};
}

void PonMarca(int a, int valor) {
    if (valor != 0)
        SGraba(a);
    else
        NGraba(a);
}

// Da la vuelta al interruptor de la casilla a y a su marca.
void CambiaCasilla(int a, std::int8_t& campo) {
    NoRaton();
    campo = static_cast<std::int8_t>(1 - campo);
    PonMarca(a, campo);
    SiRaton();
}

// El registro pasa a ser lo que está en vigor; los campos de 8 bits, con su signo.
void AplicaOpciones() {
    sonidos = Opciones.sonidos;
    frecuencia = Opciones.frecuencia;
    pixelado = Opciones.pixelado;
    senalizarcentro = Opciones.senalizarcentro;
}

// Marcador verde y lectura del tono f dentro de la pista.
void DibujaDeslizador(int f) {
    setfillstyle(1, 0);
    Rellena(interior(MenuOpciones[DESLIZADOR]));
    setcolor(2);
    line(f, 251, f, 260);
    setcolor(15);
    settextjustify(0, 1);
    std::snprintf(frecuen.data(), frecuen.size(), "%d", Opciones.frecuencia);
    outtextxy(298, 257, frecuen.data());
}

}  // namespace

// Un corte a medias deja el fichero viejo o el nuevo; los temporales que
// queden se borran en la grabación siguiente.
bool EscribeOpciones(const SOpciones& o) {
    const Bytes b = AFichero(o);
    return sustituye_fichero(FICHERO, b.data(), b.size()).empty();
}

void IniciaOpciones() {
    // El flujo de una llamada anterior se cierra aquí para no perderlo.
    if (opc != nullptr) std::fclose(opc);
    opc = dosfopen(FICHERO, "rb");
    if (opc != nullptr) {
        // Un fichero corto solo pisa los primeros bytes del registro.
        Bytes b = AFichero(Opciones);
        const std::size_t leidos = std::fread(b.data(), 1, b.size(), opc);
        (void)leidos;
        Opciones = DeFichero(b);
    } else {
        settextstyle(0, 0, 1);
        settextjustify(1, 1);
        outtextxy(getmaxx() / 2, getmaxy() / 2, "ERROR:No se pudo abrir el fichero OPCIONES.DAT."_cp437);
        outtextxy(getmaxx() / 2, getmaxy() * 2 / 3, "Creando fichero y cargando predeterminados"_cp437);
        Opciones = PREDETERMINADAS;
        // Si tampoco se puede crear, valen los de fábrica durante esta sesión.
        EscribeOpciones(Opciones);
        getch();
    }
    AplicaOpciones();
    cleardevice();
}

void PantallaOpciones() {
    NoRaton();
    cleardevice();
    IniciaOpciones();
    DibujaMenu(MenuOpciones.data(), 7);
    outtextxy(getmaxx() / 2, 40, "Opciones del Pintolar"_cp437);
    DibujaOpciones();
    SiRaton();
    do {
        // Aquí el teclado mueve el puntero aunque el pixelado esté apagado.
        while (BotonPulsado(0) == 0 && tecl == 0) MiraTecl();
        tecl = 0;
        RatonPos(&h, &v);
        resp = CalculaBotonPulsado(h, v, MenuOpciones.data(), 7);
        switch (resp) {
        case GRABAR:
            GrabaTodo();
            break;
        case REINICIAR:
            NoRaton();
            Opciones = PREDETERMINADAS;
            DibujaOpciones();
            SiRaton();
            break;
        case CASILLA_SONIDOS:
            CambiaCasilla(CASILLA_SONIDOS, Opciones.sonidos);
            break;
        case DESLIZADOR:
            CambiaFrecuencia();
            break;
        case CASILLA_PIXELADO:
            CambiaCasilla(CASILLA_PIXELADO, Opciones.pixelado);
            break;
        case CASILLA_CENTRO:
            CambiaCasilla(CASILLA_CENTRO, Opciones.senalizarcentro);
            break;
        default:
            break;
        }
    } while (resp != SALIR_OPCIONES);
    if (opc != nullptr) {
        std::fclose(opc);
        opc = nullptr;
    }
    // Al salir, el registro (grabado o no) pasa a ser lo que está en vigor.
    AplicaOpciones();
}

void DibujaOpciones() {
    setcolor(15);
    settextstyle(0, 0, 1);
    settextjustify(0, 1);
    outtextxy(299, 242, "Sonidos"_cp437);
    outtextxy(299, 271, "Pixelado"_cp437);
    outtextxy(40, 257, "Frecuencia:"_cp437);
    outtextxy(195, 287, "Señalizar el centro de un círculo"_cp437);
    PonMarca(CASILLA_SONIDOS, Opciones.sonidos);
    PonMarca(CASILLA_PIXELADO, Opciones.pixelado);
    PonMarca(CASILLA_CENTRO, Opciones.senalizarcentro);
    DibujaDeslizador(Opciones.frecuencia);
}

void NGraba(int a) {
    NoRaton();
    DibujaMarca(MenuOpciones[static_cast<std::size_t>(a)], false);
    SiRaton();
}

void SGraba(int a) {
    NoRaton();
    DibujaMarca(MenuOpciones[static_cast<std::size_t>(a)], true);
    SiRaton();
}

// La prueba estricta de la celda deja el tono entre 131 y 489.
void CambiaFrecuencia() {
    RatonPos(&h, &v);
    Opciones.frecuencia = static_cast<std::int16_t>(h);
    NoRaton();
    DibujaDeslizador(h);
    SiRaton();
}

// Se dibuja con el puntero a la vista: descansa sobre "Grabar", fuera de los mensajes.
void GrabaTodo() {
    settextjustify(0, 1);
    if (opc != nullptr) {
        std::fclose(opc);
        opc = nullptr;
    }
    if (EscribeOpciones(Opciones))
        outtextxy(1, 462, "Opciones.dat grabado correctamente"_cp437);
    else
        outtextxy(1, 462, "ERROR:No se pudo grabar el fichero opciones.dat"_cp437);
    outtextxy(1, 471, "Pulse cualquier tecla..."_cp437);
    getch();
    setfillstyle(1, 0);
    bar(0, 458, 376, 479);
}

void MiraTecl() {
    PasoDeTeclado(tecl, h, v);
}

}  // namespace dibujo
