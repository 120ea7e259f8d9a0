// La pantalla de dibujo: entrada y salida, la paleta, el color de dibujo, los
// clics, ecos y sentencias de cada acción y la lectura de coordenadas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "lienzo_apoyo.h"

namespace pruebas::lienzo {
namespace {

// Verde en todo el contorno del marco de selección de la celda de color i.
int verdes_del_marco(const Captura& c, int i) {
    // Each cell is 15 pixels wide and its frame 13. Frame 0 covers x 4 to 16 and frame 1 starts at
    // 19, so columns 17 and 18 separate them and neighbouring frames share no pixels.
    const int x1 = 4 + 15 * i, x2 = 16 + 15 * i;
    // The two rows include the corners and the two columns run from 453 to 464, between them, so
    // each contour pixel is counted once.
    return c.cuenta(x1, 452, x2, 452, VERDE) + c.cuenta(x1, 465, x2, 465, VERDE) +
           c.cuenta(x1, 453, x1, 464, VERDE) + c.cuenta(x2, 453, x2, 464, VERDE);
}
// Full contour: two rows of 13 and two columns of 12, 50 pixels. Comparing with the exact total
// makes a frame with a gap fail too.
constexpr int CONTORNO_MARCO = 2 * 13 + 2 * 12;

TEST(PaletaEntrada, EnmarcaElColorEnCursoYSalirDevuelveElMenuComoEstaba) {
    Dibujo d;
    // The script picks colour 4, leaves with Salir and comes in again through the menu with the
    // click at 319,180. The colour must survive that trip: the second entry is expected to echo
    // and frame 4, not 15.
    const Resultado r = d.corre("captura entrada1.png\n" + clic(4) + clic(SALIR) + "captura menu1.png\n" +
                                    "clic 319 180\ncaptura entrada2.png\n",
                                "captura menu0.png\n");
    ASSERT_EQ(r.estado, 0) << r.errores;

    const Captura e1 = d.captura("entrada1.png");
    EXPECT_EQ(estado(e1), "Grabado:setcolor(15);-->Color seleccionado:15");
    // The frame is checked on both sides: complete around the current colour, and without a single
    // green pixel around the other one, so a frame left behind after a change would show.
    EXPECT_EQ(verdes_del_marco(e1, 15), CONTORNO_MARCO);
    EXPECT_EQ(verdes_del_marco(e1, 4), 0);

    const Captura e2 = d.captura("entrada2.png");
    EXPECT_EQ(estado(e2), "Grabado:setcolor(4);-->Color seleccionado:4");
    EXPECT_EQ(verdes_del_marco(e2, 4), CONTORNO_MARCO);
    EXPECT_EQ(verdes_del_marco(e2, 15), 0);
    // Columns 7 to 33 inclusive are 27 pixels, so the whole sample line must be in colour 4.
    EXPECT_EQ(e2.cuenta(7, 445, 33, 445, 4), 27) << "la muestra de línea toma el color";

    // Rows 0 to 479 take in the palette strip as well, unlike the comparisons that stop at row
    // 439, because Salir has to restore the menu there too.
    EXPECT_EQ(diferencias(d.captura("menu0.png"), d.captura("menu1.png"), 0, 479), 0);
    EXPECT_EQ(d.grabado(), "") << "dos visitas sin figuras no dejan bloques";
    // The three tones are the first entry, the click on colour 4 and the second entry.
    EXPECT_EQ(d.tonos(), 3) << "un clic por cada setcolor; Salir no suena";
}

TEST(PaletaEntrada, DibujaCeldasMuestrasMarcasYRotulos) {
    Dibujo d;
    ASSERT_EQ(d.corre("captura p.png\n").estado, 0);
    const Captura c = d.captura("p.png");

    // From outside in, each cell has the selection contour (x 4 for cell 0), the red frame (x 5)
    // and the sample (x 6 to 14, y 454 to 463), which is 9 by 10 pixels of the colour whose number
    // is the cell's index.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(c.cuenta(15 * i + 6, 454, 15 * i + 14, 463, i), 9 * 10) << "muestra " << i;
        EXPECT_EQ(c.en(5 + 15 * i, 453), ROJO) << "marco " << i;
    }
    const std::vector<Pixel> puntos{
        {639, 464, ROJO},      {596, 453, ROJO},      {533, 453, ROJO},     {591, 464, ROJO},
        {504, 459, ROJO},      {524, 453, ROJO},      {360, 451, ROJO},     {5, 440, ROJO},
        {0, 466, AZUL},        {639, 466, AZUL},      {0, 479, AZUL},       {639, 479, AZUL},
        {509, 456, VERDE},     {518, 456, VERDE},     {520, 456, VERDE},    {509, 462, BLANCO},
        {518, 462, BLANCO},    {520, 462, BLANCO},    {367, 455, AMARILLO}, {373, 462, AMARILLO},
        {367, 462, AMARILLO},  {373, 455, AMARILLO},  {37, 442, AMARILLO},  {43, 449, AMARILLO},
        {37, 449, AMARILLO},   {43, 442, AMARILLO},   {7, 445, BLANCO},     {33, 445, BLANCO},
        {330, 458, NEGRO},     {360, 458, NEGRO},
    };
    for (const Pixel& p : puntos) EXPECT_EQ(c.en(p.x, p.y), p.color) << "en (" << p.x << "," << p.y << ")";

    struct Rotulo {
        int x, y;
        const char* texto;
    };
    // The depth is expected padded to three characters, "  5", so its leading spaces are part of
    // the comparison.
    const Rotulo rotulos[] = {
        {598, 460, "Salir"},  {250, 460, "Estilo:"}, {377, 460, "Barra"},  {420, 460, "Barra3D"},
        {479, 460, "  5"},    {52, 446, "Rectángulo"}, {140, 446, "Círculo"}, {204, 446, "Elipse"},
        {255, 446, "rellena"}, {319, 447, "Pixel"},
    };
    for (const Rotulo& r : rotulos) {
        const auto n = static_cast<int>(std::string(r.texto).size());
        EXPECT_EQ(lee_texto(c, r.x, r.y, n), r.texto);
    }
}

// Cada acción: clics sonados (además del de la entrada), eco final y
// sentencias; y el dibujo por encima de la paleta es exactamente el que
// dibujan las sentencias grabadas, sin restos de goma.
struct Accion {
    // Becomes the suffix of the gtest test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* nombre;
    // Must end in a newline, since the final capture line is appended straight after it.
    std::string guion;
    // Counts tones, not clicks in the script: "circulo" makes three clicks and expects 2, while
    // "graba_linea" makes one and expects 2.
    int clics;
    // Only the text left at the end is compared; echoes written along the way are not checked
    // here.
    std::string eco;
    std::string grabado;  // el bloque tras su cleardevice y el setcolor(15) de la entrada; vacío sin figuras
};

// The parameterised cases run under the suite name Todas/PaletaAcciones, while the plain TEST
// further down is in PaletaAcciones, so a gtest filter has to cover both names.
class PaletaAcciones : public ::testing::TestWithParam<Accion> {};

TEST_P(PaletaAcciones, SuenaGrabaEcoaYDejaLoGrabado) {
    const Accion& a = GetParam();
    Dibujo d;
    const Resultado r = d.corre(a.guion + "captura fin.png\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    // The 1 is the tone of entering the screen, which no row includes in its own count.
    EXPECT_EQ(d.tonos(), 1 + a.clics);
    const Captura c = d.captura("fin.png");
    EXPECT_EQ(estado(c), a.eco);
    EXPECT_EQ(d.grabado(), a.grabado.empty() ? "" : "\tcleardevice();\n\tsetcolor(15);\n" + a.grabado);
    // Replays the recorded text and compares rows 0 to 439, above the palette. The scripts move
    // the pointer between the two points of a figure, so a rubber-band outline not fully erased
    // would differ from the replay.
    EXPECT_EQ(diferencias(c, reproduce(d.grabado()), 0, 439), 0);
}

// Rows whose action writes no echo must end with this text still in place. "mismo_color" ends with
// it as well, so there the tone count is what tells a repeated choice from an ignored click.
const std::string ENTRADA = "Grabado:setcolor(15);-->Color seleccionado:15";

// The figures have easy numbers. The circle goes from 200,150 to 203,154, offsets 3 and 4, hence
// radius 5; without moving, the distance is 0 and the initial radius 5 is expected instead. The
// ellipse, centred at 300,200, takes 50 from the click at 350,200 and 30 from the one at 300,170.
// The reversed rectangles keep their corners in click order, unsorted, in both echo and recording.
INSTANTIATE_TEST_SUITE_P(
    Todas, PaletaAcciones,
    ::testing::Values(
        Accion{"color", clic(3), 1, "Grabado:setcolor(3);-->Color seleccionado:3", ""},
        Accion{"mismo_color", clic(15), 1, ENTRADA, ""},
        Accion{"borde_entre_17_y_18", clic(355, 458), 0, ENTRADA, ""},
        Accion{"celdas_sin_accion", clic(LECTURA_PROFUNDIDAD) + clic(300, 300), 0, ENTRADA, ""},
        // Dentro de un contorno, con la trama y su color en vigor (sin marca de grabado).
        Accion{"relleno", clic(TRAMA) + clic(COLOR_TRAMA) + clic(RECTANGULO) + clic(100, 50) + clic(300, 200) +
                              clic(RELLENA) + clic(200, 100),
               8, "Grabado:floodfill(200,100,15);-->x=200   y=100   borde=15",
               "\tsetlinestyle(0,0,1);\n\trectangle(100,50,300,200);\n\tsetfillstyle(1,1);\n\tfloodfill(200,100,15);\n"},
        Accion{"interruptor_de_coordenadas", clic(COORDENADAS), 0, ENTRADA, ""},
        Accion{"barra", clic(BARRA) + clic(10, 20) + "raton 200 300\nraton 60 60\n" + clic(110, 220), 3,
               "Grabado:bar(10,20,110,220);-->x1=10   y1=20   x2=110   y2=220", "\tsetfillstyle(0,0);\n\tbar(10,20,110,220);\n"},
        Accion{"barra3d", clic(BARRA3D) + clic(50, 60) + "raton 300 20\nraton 10 300\n" + clic(150, 160), 3,
               "Grabado:bar3d(50,60,150,160,5,1);", "\tsetfillstyle(0,0);\n\tsetlinestyle(0,0,1);\n\tbar3d(50,60,150,160,5,1);\n"},
        Accion{"rectangulo_al_reves",
               clic(RECTANGULO) + clic(300, 200) + "raton 200 300\nraton 250 100\n" + clic(100, 50), 4,
               "Grabado:rectangle(300,200,100,50);-->x1=300   y1=200   x2=100   y2=50",
               "\tsetlinestyle(0,0,1);\n\trectangle(300,200,100,50);\n"},
        // La esquina fija (302,200) cae en un hueco de la línea punteada.
        Accion{"rectangulo_punteado_al_reves",
               clic(ESTILO_LINEA) + clic(GRABA_LINEA) + clic(RECTANGULO) + clic(302, 200) +
                   "raton 200 300\nraton 150 100\n" + clic(100, 50),
               7, "Grabado:rectangle(302,200,100,50);-->x1=302   y1=200   x2=100   y2=50",
               "\tsetlinestyle(1,0,1);\n\trectangle(302,200,100,50);\n"},
        Accion{"rectangulo_sin_mover", clic(RECTANGULO) + clic(120, 130) + "pulsa\n", 4,
               "Grabado:rectangle(120,130,120,130);-->x1=120   y1=130   x2=120   y2=130",
               "\tsetlinestyle(0,0,1);\n\trectangle(120,130,120,130);\n"},
        Accion{"circulo", clic(CIRCULO) + clic(200, 150) + "raton 260 150\nraton 180 100\n" + clic(203, 154), 2,
               "Grabado:circle(200,150,5);-->x1=200   y1=150   radio=5", "\tsetlinestyle(0,0,1);\n\tcircle(200,150,5);\n"},
        Accion{"circulo_sin_mover_toma_el_radio_inicial", clic(CIRCULO) + clic(400, 300) + "pulsa\n", 2,
               "Grabado:circle(400,300,5);-->x1=400   y1=300   radio=5", "\tsetlinestyle(0,0,1);\n\tcircle(400,300,5);\n"},
        Accion{"pixeles", clic(PIXEL) + clic(100, 100) + clic(120, 130) + "pulsa derecho\n", 4,
               "Ultimo:putpixel(120,130,15);-->x1=120   y1=130   color=15.",
               "\tputpixel(100,100,15);\n\tputpixel(120,130,15);\n"},
        Accion{"elipse", clic(ELIPSE) + clic(300, 200) + "raton 250 250\n" + clic(350, 200) + "raton 400 400\n" +
                             clic(300, 170),
               3, "Grabado:ellipse(300,200,0,90,50,30);", "\tsetlinestyle(0,0,1);\n\tellipse(300,200,0,90,50,30);\n"},
        Accion{"graba_relleno", clic(GRABA_RELLENO), 2,
               "Grabado:setfillstyle(0,0);-->Estilo:0. Color de estilo:0", ""},
        Accion{"graba_linea", clic(GRABA_LINEA), 2, "Grabado:setlinestyle(0,0,1);-->Estilo de línea:0.Ancho:1", ""},
        Accion{"cambia_trama", clic(TRAMA), 1, "Estilo cambiado a:1 (valor no grabado)", ""},
        Accion{"profundidad", clic(MAS1), 1, "Profundidad:6", ""},
        Accion{"capucha", clic(CAPUCHA), 1, "Capucha para las barras3d=NO", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Con un clic en una celda mientras la herramienta espera, la celda da un
// punto y su acción no corre.
TEST(PaletaAcciones, UnaCeldaDuranteUnaHerramientaEsSoloUnPunto) {
    Dibujo d;
    const Resultado r = d.corre(clic(RECTANGULO) + clic(100, 100) + clic(SALIR) + "captura c.png\n");
    ASSERT_EQ(r.estado, 0);
    // The second corner is expected at the centre of the Salir cell, with integer division, so the
    // text is built from the cell's rectangle and follows it if the cell moves.
    const Rect s = celda(SALIR);
    const int cx = (s.x1 + s.x2) / 2, cy = (s.y1 + s.y2) / 2;
    EXPECT_EQ(estado(d.captura("c.png")), "Grabado:rectangle(100,100," + std::to_string(cx) + "," +
                                              std::to_string(cy) + ");-->x1=100   y1=100   x2=" +
                                              std::to_string(cx) + "   y2=" + std::to_string(cy));
}

// La lectura de coordenadas se escribe sólo cuando el puntero se mueve; al
// apagarla queda la última.
TEST(PaletaCoordenadas, SeEscribeSoloAlMoverElPuntero) {
    Dibujo d;
    const Rect c28 = celda(COORDENADAS);
    const int cx = (c28.x1 + c28.x2) / 2, cy = (c28.y1 + c28.y2) / 2;
    // The order matters. The bar's last click leaves the pointer at 560,463, over the cell it has
    // just covered, and tapada.png is taken before it moves again. Moving to 561,458 then has to
    // bring the reading back.
    const Resultado r = d.corre(
        clic(COORDENADAS) + "captura encendida.png\n" + "raton 5 120\ncaptura movida.png\n" +
        // Una barra azul que tapa la celda 28 con el puntero quieto encima.
        clic(TRAMA) + clic(COLOR_TRAMA) + clic(BARRA) + clic(540, 300) + clic(560, 463) + "captura tapada.png\n" +
        "raton 561 458\ncaptura destapada.png\n" + "raton 639 479\ncaptura esquina.png\n" + clic(COORDENADAS) +
        "raton 100 100\ncaptura apagada.png\n");
    ASSERT_EQ(r.estado, 0);
    // Seven characters: three for x, a colon and three for y, padded on the left as in "  5:120".
    const auto lectura = [&](const char* f) { return lee_texto(d.captura(f), 535, 460, 7); };
    EXPECT_EQ(lectura("encendida.png"), std::to_string(cx) + ":" + std::to_string(cy));
    EXPECT_EQ(lectura("movida.png"), "  5:120");
    // Columns 540 to 560 by rows 454 to 463, 21 by 10, all still blue: a reading rewritten with
    // the pointer at rest would break the count.
    EXPECT_EQ(d.captura("tapada.png").cuenta(540, 454, 560, 463, AZUL), 21 * 10);
    EXPECT_EQ(lectura("destapada.png"), "561:458");
    EXPECT_EQ(lectura("esquina.png"), "639:479");
    // The click that switches the reading off first takes the pointer to the cell's centre, so
    // that is the last position written; the later move to 100,100 must leave no trace.
    EXPECT_EQ(lectura("apagada.png"), std::to_string(cx) + ":" + std::to_string(cy));
}

// El ejemplo del README, sin opciones.dat: acaba solo, y lo grabado dibuja lo
// mismo que la pantalla.
TEST(PaletaEjemplo, FondoGrabaLoQueDibuja) {
    std::ifstream f(std::string(DIR_FUENTES) + "/ejemplos/fondo.guion");
    ASSERT_TRUE(f) << "falta ejemplos/fondo.guion";
    std::stringstream guion;
    guion << f.rdbuf();
    Sesion s;
    const Resultado r = s.ejecuta("dibujo", guion.str(), {"--grabar", "fondo.txt"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const Captura c = s.captura("fondo.png");
    const std::string grabado = s.lee("fondo.txt");
    // Makes sure something was really recorded; otherwise a blank screen and an empty recording
    // could agree in the comparison below.
    EXPECT_NE(grabado.find("\tellipse("), std::string::npos);
    EXPECT_EQ(diferencias(c, reproduce(grabado), 0, 439), 0);
}

// Las imágenes del README son lo que hacen hoy los guiones de ejemplos/ que
// las capturan: cada docs/X.png, píxel a píxel, la "captura X.png" de su guion.
TEST(PaletaEjemplo, LasImagenesDelReadmeSonLasDeSuGuion) {
    namespace fs = std::filesystem;
    const fs::path fuentes(DIR_FUENTES);
    // A file that can't be opened gives an empty string, not an error. An unreadable README
    // therefore shows up as zero images in the last check.
    const auto texto = [](const fs::path& ruta) {
        std::ifstream f(ruta);
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    };
    const std::string readme = texto(fuentes / "README.md");
    // Captures the bare file name from a Markdown link: "](docs/menu.png)" gives "menu.png". Names
    // with a further slash don't match.
    const std::regex imagen(R"(\]\(docs/([^)/]+\.png)\))");
    int imagenes = 0;
    // The iterators point into readme, which has to stay alive and unchanged during the loop.
    for (std::sregex_iterator i(readme.begin(), readme.end(), imagen), fin; i != fin; ++i, ++imagenes) {
        const std::string nombre = (*i)[1];
        SCOPED_TRACE("docs/" + nombre);
        std::string guion;
        // The search needs a newline on both sides, so the capture can't be the script's first
        // line and a longer file name doesn't match. A later match replaces an earlier one and the
        // directory order is unspecified, so each image should be captured by one script.
        for (const auto& e : fs::directory_iterator(fuentes / "ejemplos"))
            if (e.path().extension() == ".guion" && texto(e.path()).find("\ncaptura " + nombre + "\n") != std::string::npos)
                guion = texto(e.path());
        ASSERT_FALSE(guion.empty()) << "ningún guion de ejemplos/ la captura";
        Sesion s;
        const Resultado r = s.ejecuta("dibujo", guion);
        ASSERT_EQ(r.estado, 0) << r.errores;
        const Captura hecha = s.captura(nombre);
        Captura documentada;
        ASSERT_TRUE(lee_captura(fuentes / "docs" / nombre, documentada));
        // The sizes go first and stop the test if they differ, since the comparison that follows
        // takes its last row from the new capture alone.
        ASSERT_EQ(documentada.ancho, hecha.ancho);
        ASSERT_EQ(documentada.alto, hecha.alto);
        EXPECT_EQ(diferencias(documentada, hecha, 0, hecha.alto - 1), 0)
            << "se regenera con: cd build/bin && ./dibujo --guion ../../ejemplos/<guion> y se copia a docs/";
    }
    // Without this, a README with no matching links would pass with the loop never run.
    EXPECT_GT(imagenes, 0) << "el README no enseña ninguna imagen de docs/";
}

}  // namespace
}  // namespace pruebas::lienzo
