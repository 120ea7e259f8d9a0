// Pantalla de dibujo: servicios comunes, paleta y fichero de grabación.
#include "lienzo.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comun/dos.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/registro.h"
#include "comun/texto437.h"
#include "grabacion.h"
#include "menu.h"
#include "paleta.h"

namespace dibujo {

namespace {


// ---- El bloque de sentencias en curso ----
// Cada visita a la pantalla de dibujo es un dibujo: un bloque que empieza por
// cleardevice() y que se escribe con su primera figura, así una visita sin
// figuras no deja nada. Antes de cada figura se escriben los ajustes con que
// se dibujó que el bloque aún no dice: el bloque se reproduce solo, desde el
// estado de initgraph, tengan o no marca los ajustes en la paleta.

using sentencias::Orden;

// Ajustes que dicen las sentencias ya escritas del bloque; nada si ninguna.
struct Declarados {
    std::optional<int> color;
    std::optional<std::pair<int, int>> relleno;  // trama y color
    std::optional<std::pair<int, int>> linea;    // estilo y grosor
    int modo = 0;                                // modo de escritura
};
Declarados declarados;
bool bloqueempezado = false;     // su cleardevice() ya está en el fichero
bool figuraenvisita = false;     // esta visita ya ha escrito una figura
std::string pendientes;          // ajustes de la visita anteriores a su primera figura
// El último bloque de --abrir, para la primera visita: dónde empieza en el
// fichero (se vuelve a leer de allí en flujo) y los ajustes que dice.
std::string ficheroabierto;  // vacío si no hay nada que reponer
Marca areponer;
Declarados declaradosabierto;

void Declara(const Sentencia& s) {
    switch (s.orden) {
    case Orden::SetColor: declarados.color = s.a[0]; break;
    case Orden::SetFillStyle: declarados.relleno = std::pair{s.a[0], s.a[1]}; break;
    case Orden::SetLineStyle: declarados.linea = std::pair{s.a[0], s.a[2]}; break;
    case Orden::SetWriteMode: declarados.modo = s.a[0]; break;
    default: break;
    }
}

bool EsAjuste(Orden o) {
    return o == Orden::SetColor || o == Orden::SetFillStyle || o == Orden::SetLineStyle || o == Orden::SetWriteMode;
}

// Un ajuste escrito como lo escribe la paleta, y ya dicho por el bloque.
std::string Ajuste(const Sentencia& s) {
    Declara(s);
    return "\t" + sentencias::texto_de(s) + "\n";
}

// Los ajustes que usa la figura y el bloque no dice (o dice con otro valor),
// ya declarados. Las curvas sólo usan el grosor.
std::string AjustesQueFaltan(Orden o) {
    const bool usacolor = o != Orden::Bar && o != Orden::PutPixel;  // y la línea: las mismas figuras
    const bool usarelleno = o == Orden::Bar || o == Orden::Bar3d;
    const bool curva = o == Orden::Circle || o == Orden::Ellipse;
    std::string t;
    if (usacolor && declarados.color != color) t += Ajuste({Orden::SetColor, {color}});
    if (usarelleno && declarados.relleno != std::pair{estilo, colestilo})
        t += Ajuste({Orden::SetFillStyle, {estilo, colestilo}});
    const bool lineadistinta = !declarados.linea || declarados.linea->second != ancholinea ||
                               (!curva && declarados.linea->first != estilolinea);
    if (usacolor && lineadistinta) t += Ajuste({Orden::SetLineStyle, {estilolinea, 0, ancholinea}});
    if ((o == Orden::Rectangle || o == Orden::Line) && declarados.modo != 0) t += Ajuste({Orden::SetWriteMode, {0}});
    return t;
}

// Lo que hay que añadir al fichero para la sentencia de `paragrabar`. Un
// ajuste se declara ya, aunque espere a la primera figura: hasta ella nadie
// mira lo declarado, y una visita sin figuras empieza de nuevo.
std::string ParaElFichero() {
    const sentencias::Lectura l = sentencias::lee_registro(paragrabar);
    if (l.error || l.sentencias.size() != 1) return paragrabar;
    const Sentencia& s = l.sentencias[0];
    if (EsAjuste(s.orden)) {
        Declara(s);
        if (!figuraenvisita) {
            pendientes += paragrabar;
            return {};
        }
        return paragrabar;
    }
    std::string t;
    if (!figuraenvisita) {
        if (!bloqueempezado) t += "\tcleardevice();\n";
        bloqueempezado = true;
        figuraenvisita = true;
        t += pendientes;
        pendientes.clear();
    }
    return t + AjustesQueFaltan(s.orden) + paragrabar;
}

}  // namespace

// ---- Servicios comunes ----

// Mientras haya sentencias sin grabar, su aviso va en lugar del eco
// "Grabado:", que no sería verdad.
void Estado() {
    NoRaton();
    setfillstyle(1, 0);
    setcolor(15);
    bar(0, 467, 639, 478);
    const std::string aviso = AvisoDeGrabacion();
    if (!aviso.empty() && std::string_view(estado).starts_with("Grabado:")) {
        setcolor(14);
        outtextxy(0, 474, utf8_a_cp437(aviso).c_str());
    } else {
        outtextxy(0, 474, estado);
    }
    setfillstyle(estilo, colestilo);
    setcolor(color);
    SiRaton();
}

void Sonidos() {
    if (sonidos != 0) {
        sound(frecuencia);
        delay(5);
        nosound();
    }
}

// El puntero sigue a la vista: solo se toca el interior de su celda.
void DibujaCoordenadas() {
    RatonPos(&x, &y);
    if (x == antx && y == anty) return;
    setcolor(15);
    setfillstyle(1, 0);
    Rellena(interior(COORDENADAS));
    std::snprintf(coord, sizeof coord, "%3d:%3d", x, y);
    outtextxy(535, 460, coord);
    setfillstyle(estilo, colestilo);
    antx = x;
    anty = y;
    setcolor(color);
}

// Lo que no cabe en el disco espera en la cola de la grabación, y la línea de
// estado lo dice; el dibujo sigue.
void Graba() {
    if (HayGrabacion()) AnadeAGrabacion(ParaElFichero());
    paragrabar[0] = '\0';
}

Recorrido AbreDibujo(const char* fichero, std::string& error) {
    // Una lectura del fichero entero, en flujo: lo comprueba y apunta dónde
    // empieza su último bloque y qué ajustes dice.
    ficheroabierto.clear();
    sentencias::ContadorDeBloques contador;
    const Recorrido r = RecorreRegistro(
        fichero, true,
        [&contador](const Sentencia& s, const Marca& m) {
            const std::size_t antes = contador.bloques();
            if (contador.anade(s) != antes) {
                areponer = m;
                declarados = {};
            }
            Declara(s);
            return true;
        },
        error);
    declaradosabierto = declarados;
    declarados = {};
    if (r == Recorrido::Bien && contador.bloques() > 0) ficheroabierto = fichero;
    return r;
}

namespace {

// El estado de dibujo que deja un bloque, en lo que la paleta sabe mostrar;
// lo demás se queda como está y el bloque no lo da por dicho.
void TomaEstadoDe(const Declarados& bloque) {
    declarados = bloque;
    if (declarados.color && *declarados.color >= 0 && *declarados.color <= 15) color = *declarados.color;
    if (const auto r = declarados.relleno; r && r->first >= 0 && r->first <= 11 && r->second >= 0 && r->second <= 15) {
        estilo = r->first;
        colestilo = r->second;
        estilograbado = 1;
    }
    if (const auto l = declarados.linea; l && l->first >= 0 && l->first <= 3 && (l->second == 1 || l->second == 3)) {
        estilolinea = l->first;
        ancholinea = l->second;
        estilolineagrabado = 1;
    }
}

// El último bloque de --abrir, leído otra vez del fichero desde su principio.
void ReponeBloqueAbierto() {
    std::string error;
    bool primera = true;
    EmpiezaReproduccion();
    const bool bien = Recorrido::Bien == RecorreRegistro(
        ficheroabierto.c_str(), false,
        [&primera](const Sentencia& s, const Marca&) {
            if (!primera && s.orden == Orden::ClearDevice) return false;
            primera = false;
            ReproduceSentencia(s);
            return true;
        },
        error, areponer);
    TerminaReproduccion();
    if (!bien) std::fprintf(stderr, "dibujo: %s\n", error.c_str());
}

// Empieza el bloque de una visita, o sigue con el de --abrir redibujándolo.
void EmpiezaVisita() {
    figuraenvisita = false;
    pendientes.clear();
    if (!ficheroabierto.empty()) {
        ReponeBloqueAbierto();
        TomaEstadoDe(declaradosabierto);
        bloqueempezado = true;
        ficheroabierto.clear();
        return;
    }
    bloqueempezado = false;
    declarados = {};
}

}  // namespace

// ---- Pantalla y paleta ----

int PideDatos() { return 1; }

void Salir() {}

void ProgramaDibujo() {
    PideDatos();
    NoRaton();
    cleardevice();
    EmpiezaVisita();
    DibujaMenuDibujo();
    SeleccionaColor(color);
    SiRaton();
    do {
        EsperaPunto();
        RatonPos(&x, &y);
        op = CalculaBotonPulsado(x, y, MenuDibujo.data(), CELDAS);
        if (op >= 0 && op <= ULTIMO_COLOR) {
            SeleccionaColor(op);
            continue;
        }
        switch (op) {
            case SALIR: Salir(); break;
            case TRAMA: CambiaEstilo(); break;
            case COLOR_TRAMA: CambiaColEstilo(); break;
            case GRABA_RELLENO: GrabaEstilo(); break;
            case BARRA: DibujaBarra2D(); break;
            case BARRA3D: DibujaBarra3D(); break;
            case MAS1: SeleccionaProfundidad(1); break;
            case MAS10: SeleccionaProfundidad(10); break;
            case MENOS10: SeleccionaProfundidad(-10); break;
            case A_CERO: SeleccionaProfundidad(-100); break;
            case CAPUCHA: SeleccionaCapucha(); break;
            case COORDENADAS: coordenadas = 1 - coordenadas; break;
            case ESTILO_LINEA: CambiaEstiloLinea(); break;
            case GRABA_LINEA: GrabaEstiloLinea(); break;
            case RECTANGULO: DibujaRectangulo(); break;
            case CIRCULO: DibujaCirculo(); break;
            case ELIPSE: DibujaElipse(); break;
            case PIXEL: DibujaPixel(); break;
            default: break;  // fuera de toda celda, la lectura de profundidad y "rellena"
        }
    } while (op != SALIR);
    // El menú principal dibuja su título con estos ajustes.
    setcolor(14);
    settextstyle(4, 0, 2);
    settextjustify(1, 1);
    setlinestyle(0, 0, 1);
}

void DibujaMenuDibujo() {
    setlinestyle(0, 0, 1);
    std::snprintf(prof, sizeof prof, "%3d", profundidad);
    DibujaMenu(MenuDibujo.data(), CELDAS);
    // Estos ajustes de texto valen para toda la pantalla de dibujo.
    settextjustify(0, 1);
    settextstyle(0, 0, 1);
    setcolor(15);
    outtextxy(598, 460, "Salir");
    outtextxy(250, 460, "Estilo:");
    outtextxy(377, 460, "Barra");
    outtextxy(420, 460, "Barra3D");
    outtextxy(479, 460, prof);
    outtextxy(52, 446, "Rectángulo"_cp437);
    outtextxy(140, 446, "Círculo"_cp437);
    outtextxy(204, 446, "Elipse");
    outtextxy(255, 446, "rellena");
    outtextxy(319, 447, "Pixel");
    setcolor(1);
    line(0, 466, 639, 466);
    line(0, 479, 639, 479);
    for (bucle = 0; bucle <= ULTIMO_COLOR; ++bucle) {
        setfillstyle(1, bucle);
        Rellena(interior(MenuDibujo[static_cast<std::size_t>(bucle)]));
    }
    if (estilograbado != 0) SiGraba(GRABA_RELLENO); else NoGraba(GRABA_RELLENO);
    if (estilolineagrabado != 0) SiGraba(GRABA_LINEA); else NoGraba(GRABA_LINEA);
    putpixel(509, 456, 2);
    putpixel(518, 456, 2);
    putpixel(520, 456, 2);
    putpixel(509, 462, 15);
    putpixel(518, 462, 15);
    putpixel(520, 462, 15);
    setfillstyle(1, colestilo);
    Rellena(interior(COLOR_TRAMA));
    setfillstyle(estilo, colestilo);
    Rellena(interior(TRAMA));
    setcolor(color);
    setlinestyle(estilolinea, 0, ancholinea);
    line(7, 445, 33, 445);
}

void SeleccionaColor(int col) {
    Sonidos();
    setlinestyle(0, 0, 1);
    std::snprintf(paragrabar, sizeof paragrabar, "\tsetcolor(%d);\n", col);
    Graba();
    NoRaton();
    const SMenu& viejo = MenuDibujo[static_cast<std::size_t>(color)];
    setcolor(0);
    rectangle(viejo.x1 - 1, viejo.y1 - 1, viejo.x2 + 1, viejo.y2 + 1);
    const SMenu& nuevo = MenuDibujo[static_cast<std::size_t>(col)];
    setcolor(2);
    rectangle(nuevo.x1 - 1, nuevo.y1 - 1, nuevo.x2 + 1, nuevo.y2 + 1);
    color = col;
    std::snprintf(estado, sizeof estado, "Grabado:setcolor(%d);-->Color seleccionado:%d", color, color);
    Estado();
    setlinestyle(estilolinea, 0, ancholinea);
    line(7, 445, 33, 445);
    setcolor(color);
    SiRaton();
}

namespace {

// La marca de la celda GRABA_RELLENO o GRABA_LINEA, y su interruptor.
void PonMarca(int a, bool grabado) {
    NoRaton();
    DibujaMarca(MenuDibujo[static_cast<std::size_t>(a)], grabado);
    setcolor(color);
    setfillstyle(estilo, colestilo);
    const int valor = grabado ? 1 : 0;
    if (a == GRABA_RELLENO) estilograbado = valor;
    if (a == GRABA_LINEA) estilolineagrabado = valor;
    setlinestyle(estilolinea, 0, ancholinea);
    SiRaton();
}

}  // namespace

void NoGraba(int a) { PonMarca(a, false); }

void SiGraba(int a) {
    Sonidos();
    PonMarca(a, true);
}

}  // namespace dibujo
