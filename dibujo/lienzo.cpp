// Pantalla de dibujo: servicios comunes, paleta y fichero de grabación.
#include "lienzo.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comun/dos.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/peticiones.h"
#include "comun/registro.h"
#include "comun/texto437.h"
#include "grabacion.h"
#include "historial.h"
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

// Una sentencia como línea del registro: tabulador, su texto de C y salto.
std::string Texto(const Sentencia& s) { return "\t" + sentencias::texto_de(s) + "\n"; }

// Un ajuste escrito como lo escribe la paleta, y ya dicho por el bloque.
std::string Ajuste(const Sentencia& s) {
    Declara(s);
    return Texto(s);
}

// Los ajustes con que se dibujó la figura que el bloque no dice (o dice con
// otro valor), ya declarados. Las curvas sólo usan el grosor; la barra, el
// píxel y el relleno no usan el color de dibujo ni la línea.
std::string AjustesQueFaltan(const STrazo& f) {
    const Orden o = f.sentencia.orden;
    const bool usacolor = o != Orden::Bar && o != Orden::PutPixel && o != Orden::FloodFill;
    const bool usarelleno = o == Orden::Bar || o == Orden::Bar3d || o == Orden::FloodFill;
    const bool curva = o == Orden::Circle || o == Orden::Ellipse;
    std::string t;
    if (usacolor && declarados.color != f.color) t += Ajuste({Orden::SetColor, {f.color}});
    if (usarelleno && declarados.relleno != std::pair{f.estilo, f.colestilo})
        t += Ajuste({Orden::SetFillStyle, {f.estilo, f.colestilo}});
    const bool lineadistinta = !declarados.linea || declarados.linea->second != f.ancholinea ||
                               (!curva && declarados.linea->first != f.estilolinea);
    if (usacolor && lineadistinta) t += Ajuste({Orden::SetLineStyle, {f.estilolinea, 0, f.ancholinea}});
    if ((o == Orden::Rectangle || o == Orden::Line) && declarados.modo != 0) t += Ajuste({Orden::SetWriteMode, {0}});
    return t;
}

// Lo que hay que añadir al fichero por un ajuste compuesto. Se declara ya,
// aunque espere a la primera figura: hasta ella nadie mira lo declarado, y
// una visita sin figuras empieza de nuevo.
std::string ParaElFichero(const Sentencia& s) {
    Declara(s);
    if (!figuraenvisita) {
        pendientes += Texto(s);
        return {};
    }
    return Texto(s);
}

// Lo que hay que añadir al fichero por una figura: el principio del bloque
// con su primera figura, y los ajustes con que se dibujó que faltan.
std::string ParaElFichero(const STrazo& f) {
    std::string t;
    if (!figuraenvisita) {
        if (!bloqueempezado) t += "\tcleardevice();\n";
        bloqueempezado = true;
        figuraenvisita = true;
        t += pendientes;
        pendientes.clear();
    }
    return t + AjustesQueFaltan(f) + Texto(f.sentencia);
}

// ---- Lo compuesto en la visita, para deshacer ----
// Cada sentencia compuesta en la visita es un apunte, en orden: los ajustes y
// las figuras, también las deshechas que aún se pueden rehacer (el dibujo de
// historial.h lleva su trazo). El registro es siempre el de los apuntes sin
// las figuras deshechas: al deshacer o rehacer una figura se recorta hasta
// donde empezaba y se vuelven a escribir los ajustes que la siguen.

// Lo que el bloque dice, en poco sitio.
struct SEstadoBloque {
    std::array<std::int16_t, 6> v{};  // color, trama, color de trama, estilo y grosor de línea, modo
    std::uint8_t hay = 0;             // bits de HAY_*
};
constexpr std::uint8_t HAY_COLOR = 1, HAY_RELLENO = 2, HAY_LINEA = 4, EMPEZADO = 8, FIGURA = 16;

struct SApunte {
    std::int64_t antes = 0;          // figura: largo del registro antes de su texto
    SEstadoBloque bloque;            // figura: lo que el bloque decía antes de ella
    std::array<std::int16_t, 3> a{};  // ajuste: sus argumentos
    std::uint8_t orden = 0;          // ajuste: su orden
    bool figura = false;
};
// Con el trazo de historial.h, una figura ocupa 52 bytes.
static_assert(sizeof(SApunte) <= 32);

std::deque<SApunte> apuntes;

SEstadoBloque EstadoDelBloque() {
    SEstadoBloque e;
    auto v = [](int n) { return static_cast<std::int16_t>(n); };
    if (declarados.color) e.v[0] = v(*declarados.color), e.hay |= HAY_COLOR;
    if (declarados.relleno) e.v[1] = v(declarados.relleno->first), e.v[2] = v(declarados.relleno->second), e.hay |= HAY_RELLENO;
    if (declarados.linea) e.v[3] = v(declarados.linea->first), e.v[4] = v(declarados.linea->second), e.hay |= HAY_LINEA;
    e.v[5] = v(declarados.modo);
    if (bloqueempezado) e.hay |= EMPEZADO;
    if (figuraenvisita) e.hay |= FIGURA;
    return e;
}

Sentencia AjusteDe(const SApunte& p) { return {static_cast<Orden>(p.orden), {p.a[0], p.a[1], p.a[2]}}; }

// El bloque como estaba antes del apunte i, que es una figura. Si no había
// figura en la visita, lo de antes son ajustes pendientes.
void VuelveAlBloque(std::size_t i) {
    const SEstadoBloque& e = apuntes[i].bloque;
    declarados = {};
    if (e.hay & HAY_COLOR) declarados.color = e.v[0];
    if (e.hay & HAY_RELLENO) declarados.relleno = std::pair<int, int>{e.v[1], e.v[2]};
    if (e.hay & HAY_LINEA) declarados.linea = std::pair<int, int>{e.v[3], e.v[4]};
    declarados.modo = e.v[5];
    bloqueempezado = (e.hay & EMPEZADO) != 0;
    figuraenvisita = (e.hay & FIGURA) != 0;
    pendientes.clear();
    if (!figuraenvisita)
        for (std::size_t j = 0; j < i; ++j)
            if (!apuntes[j].figura) pendientes += Texto(AjusteDe(apuntes[j]));
}

// El apunte de la figura n-ésima contando desde la última (0). Los apuntes
// llevan tantas figuras como el dibujo de la visita, hechas y deshechas.
std::size_t ApunteDeFigura(std::size_t desdeelfinal) {
    std::size_t i = apuntes.size();
    while (i > 0) {
        --i;
        if (apuntes[i].figura && desdeelfinal-- == 0) return i;
    }
    return 0;
}

// El registro desde el apunte i (una figura), con ella si `figura` no es
// nula: lo que se escribiría componiendo de nuevo lo que sigue, y las
// figuras deshechas con su sitio y su bloque al día para cuando se rehagan.
void ReescribeDesde(std::size_t i, const STrazo* figura) {
    RecortaGrabacion(apuntes[i].antes);
    VuelveAlBloque(i);
    if (figura != nullptr) AnadeAGrabacion(ParaElFichero(*figura));
    for (std::size_t j = i + 1; j < apuntes.size(); ++j) {
        SApunte& p = apuntes[j];
        if (p.figura) {
            p.antes = PosicionGrabacion();
            p.bloque = EstadoDelBloque();
        } else {
            AnadeAGrabacion(ParaElFichero(AjusteDe(p)));
        }
    }
}

// Las figuras deshechas salen de los apuntes; los ajustes que las rodeaban
// siguen donde estaban.
void OlvidaApuntesDeshechos() {
    std::size_t quedan = FigurasDeshechas();
    if (quedan == 0) return;
    std::deque<SApunte> cola;
    while (quedan > 0) {
        if (apuntes.back().figura)
            --quedan;
        else
            cola.push_front(apuntes.back());
        apuntes.pop_back();
    }
    apuntes.insert(apuntes.end(), cola.begin(), cola.end());
    OlvidaRehacer();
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

void Compone(const Sentencia& s) {
    compuesta = s;
    std::snprintf(paragrabar, sizeof paragrabar, "%s", Texto(s).c_str());
}

namespace {

// Lo que sigue a "-->" en el eco de cada sentencia; nada en las que no lo llevan.
std::string Detalle(const Sentencia& s) {
    const auto& a = s.a;
    char d[80] = "";
    switch (s.orden) {
    case Orden::SetColor: std::snprintf(d, sizeof d, "-->Color seleccionado:%d", a[0]); break;
    case Orden::SetFillStyle: std::snprintf(d, sizeof d, "-->Estilo:%d. Color de estilo:%d", a[0], a[1]); break;
    case Orden::SetLineStyle:
        std::snprintf(d, sizeof d, "-->Estilo de línea:%d.Ancho:%d"_cp437.c_str(), a[0], a[2]);
        break;
    case Orden::Bar:
    case Orden::Rectangle:
        std::snprintf(d, sizeof d, "-->x1=%d   y1=%d   x2=%d   y2=%d", a[0], a[1], a[2], a[3]);
        break;
    case Orden::Circle: std::snprintf(d, sizeof d, "-->x1=%d   y1=%d   radio=%d", a[0], a[1], a[2]); break;
    case Orden::PutPixel: std::snprintf(d, sizeof d, "-->x1=%d   y1=%d   color=%d", a[0], a[1], a[2]); break;
    case Orden::FloodFill: std::snprintf(d, sizeof d, "-->x=%d   y=%d   borde=%d", a[0], a[1], a[2]); break;
    default: break;
    }
    return d;
}

void PonTexto(const std::string& t) { std::snprintf(estado, sizeof estado, "%s", t.c_str()); }

}  // namespace

void ComponeEco(const Sentencia& s) {
    std::string t = "Grabado:" + sentencias::texto_de(s) + Detalle(s);
    // El del píxel pide ya el siguiente.
    if (s.orden == Orden::PutPixel) t += ".¿Coordenadas?"_cp437.c_str();
    PonTexto(t);
}

void ComponeUltimo(const Sentencia& s) { PonTexto("Ultimo:" + sentencias::texto_de(s) + Detalle(s) + "."); }

STrazo TrazoDe(const Sentencia& s) {
    const int marca = s.orden == Orden::Circle && senalizarcentro != 0 ? 1 : 0;
    return {s, color, estilo, colestilo, estilolinea, ancholinea, marca};
}

// Lo que no cabe en el disco espera en la cola de la grabación, y la línea de
// estado lo dice; el dibujo sigue. Un ajuste compuesto acaba con lo que
// hubiera para rehacer, como una figura nueva.
void Graba() {
    if (paragrabar[0] == '\0') return;
    paragrabar[0] = '\0';
    SApunte p;
    if (EsAjuste(compuesta.orden)) {
        OlvidaApuntesDeshechos();
        p.orden = static_cast<std::uint8_t>(compuesta.orden);
        for (std::size_t i = 0; i < p.a.size(); ++i) p.a[i] = static_cast<std::int16_t>(compuesta.a[i]);
        apuntes.push_back(p);
        AnadeAGrabacion(ParaElFichero(compuesta));
        return;
    }
    p.figura = true;
    p.antes = PosicionGrabacion();
    p.bloque = EstadoDelBloque();
    apuntes.push_back(p);
    AnadeAGrabacion(ParaElFichero(TrazoDe(compuesta)));
}

bool TocaPaleta(const Sentencia& s, bool franja) {
    const auto& a = s.a;
    switch (s.orden) {
    case Orden::Bar:
    case Orden::Bar3d:
    case Orden::Rectangle: return a[1] > ULTIMA_FILA_DIBUJO || a[3] > ULTIMA_FILA_DIBUJO;
    case Orden::Circle: return a[1] + a[2] > ULTIMA_FILA_DIBUJO;
    case Orden::Ellipse: return a[1] + a[5] > ULTIMA_FILA_DIBUJO;
    case Orden::PutPixel: return a[1] > ULTIMA_FILA_DIBUJO;
    case Orden::FloodFill: return a[1] > ULTIMA_FILA_DIBUJO || franja;
    default: return false;
    }
}

void AcabaFigura(const Sentencia& s) {
    NoRaton();
    OlvidaApuntesDeshechos();
    const bool franja = DibujaFigura(TrazoDe(s));
    Compone(s);
    Graba();
    ComponeEco(s);
    Estado();
    if (TocaPaleta(s, franja)) DibujaMenuDibujo();
    SiRaton();
}

namespace {

// El marco verde del color de dibujo.
void MarcaColor() {
    const SMenu& c = MenuDibujo[static_cast<std::size_t>(color)];
    setlinestyle(0, 0, 1);
    setcolor(2);
    rectangle(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1);
    setcolor(color);
    setlinestyle(estilolinea, 0, ancholinea);
}

void Deshace() {
    NoRaton();
    if (FigurasHechas() == 0) {
        PonTexto("Nada que deshacer");
        Estado();
        SiRaton();
        return;
    }
    const std::size_t i = ApunteDeFigura(FigurasDeshechas());
    const std::optional<STrazo> t = DeshazFigura();
    ReescribeDesde(i, nullptr);
    // La pantalla es el dibujo entero, también en la franja: la paleta
    // vuelve encima, con el marco del color, y la lectura de coordenadas en
    // cuanto se pueda.
    DibujaMenuDibujo();
    MarcaColor();
    antx = anty = -1;
    PonTexto("Deshecho: " + sentencias::texto_de(t->sentencia));
    Estado();
    SiRaton();
}

void Rehace() {
    NoRaton();
    if (FigurasDeshechas() == 0) {
        PonTexto("Nada que rehacer");
        Estado();
        SiRaton();
        return;
    }
    const std::size_t i = ApunteDeFigura(FigurasDeshechas() - 1);
    bool franja = false;
    const std::optional<STrazo> t = RehazFigura(franja);
    ReescribeDesde(i, &*t);
    setcolor(color);
    setfillstyle(estilo, colestilo);
    setlinestyle(estilolinea, 0, ancholinea);
    PonTexto("Rehecho: " + sentencias::texto_de(t->sentencia));
    Estado();
    if (TocaPaleta(t->sentencia, franja)) DibujaMenuDibujo();
    SiRaton();
}

}  // namespace

void MiraPeticion(Peticiones peticiones) {
    const int p = LeePeticion();
    if (p == PETICION_NINGUNA || peticiones == Peticiones::SePierden) return;
    if (p == PETICION_DESHACER)
        Deshace();
    else
        Rehace();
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
    if (bloque.color && *bloque.color >= 0 && *bloque.color <= 15) color = *bloque.color;
    if (bloque.relleno) {
        const auto [trama, colortrama] = *bloque.relleno;
        if (trama >= 0 && trama <= 11 && colortrama >= 0 && colortrama <= 15) {
            estilo = trama;
            colestilo = colortrama;
            estilograbado = 1;
        }
    }
    if (bloque.linea) {
        const auto [tipo, grosor] = *bloque.linea;
        if (tipo >= 0 && tipo <= 3 && (grosor == 1 || grosor == 3)) {
            estilolinea = tipo;
            ancholinea = grosor;
            estilolineagrabado = 1;
        }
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
// El dibujo de la visita empieza ahí: lo de --abrir no se deshace.
void EmpiezaVisita() {
    figuraenvisita = false;
    pendientes.clear();
    apuntes.clear();
    OlvidaPeticiones();
    if (!ficheroabierto.empty()) {
        ReponeBloqueAbierto();
        TomaEstadoDe(declaradosabierto);
        bloqueempezado = true;
        ficheroabierto.clear();
    } else {
        bloqueempezado = false;
        declarados = {};
    }
    EmpiezaDibujo();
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
        EsperaPunto([] {}, Lugar::AntesDeCoordenadas, Peticiones::SeAtienden);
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
            case RELLENA: DibujaRelleno(); break;
            case PIXEL: DibujaPixel(); break;
            default: break;  // fuera de toda celda y la lectura de profundidad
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
    const Sentencia s{Orden::SetColor, {col}};
    Compone(s);
    Graba();
    NoRaton();
    const SMenu& viejo = MenuDibujo[static_cast<std::size_t>(color)];
    setcolor(0);
    rectangle(viejo.x1 - 1, viejo.y1 - 1, viejo.x2 + 1, viejo.y2 + 1);
    const SMenu& nuevo = MenuDibujo[static_cast<std::size_t>(col)];
    setcolor(2);
    rectangle(nuevo.x1 - 1, nuevo.y1 - 1, nuevo.x2 + 1, nuevo.y2 + 1);
    color = col;
    ComponeEco(s);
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
