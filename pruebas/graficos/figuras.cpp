// Líneas, rectángulos, barras, barras 3D, círculos y elipses, píxel a píxel.
#include <climits>
#include <cmath>
#include <tuple>

#include "lienzo.h"

namespace pruebas::graficos {
namespace {

using Figuras = Lienzo;

// Colour, position and screen are first moved away from their defaults, so the expectations can
// hold only if reinicia puts them back. Many tests below draw without calling setcolor and then
// look for colour 15, so they depend on the default checked here.
TEST_F(Figuras, EstadoInicialComoTrasInitgraph) {
    fondo_variado();
    setcolor(3);
    moveto(7, 9);
    plataforma::graficos::reinicia();
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    // The whole 640 x 480 screen, 307200 pixels, must be colour 0, which shows that the varied
    // background has been wiped.
    EXPECT_EQ(cuenta(0), 640 * 480);
    const auto& e = plataforma::graficos::estado();
    EXPECT_EQ(e.patron, 1);
    EXPECT_EQ(e.colorrelleno, 15);
    EXPECT_EQ(e.estilolinea, 0);
    EXPECT_EQ(e.grosor, 1);
    EXPECT_EQ(e.modo, 0);
    EXPECT_EQ(e.justh, 0);
    EXPECT_EQ(e.justv, 2);
}

TEST_F(Figuras, BarraIncluyeLasEsquinasEnCualquierOrden) {
    struct Caso {
        int x1, y1, x2, y2;
    };
    // The four cases name the same rectangle starting from each of its corners. Both ends count,
    // so x 2 to 5 and y 1 to 3 give 4 x 3 = 12 filled pixels whatever the order.
    for (const Caso c : {Caso{2, 1, 5, 3}, Caso{5, 3, 2, 1}, Caso{2, 3, 5, 1}, Caso{5, 1, 2, 3}}) {
        cleardevice();
        bar(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(rejilla(0, 0, 8, 5), filas({"........",  //
                                             "..####..",  //
                                             "..####..",  //
                                             "..####..",  //
                                             "........"}))
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }
}

TEST_F(Figuras, TodoSeRecortaEnCadaBordeSinDarLaVuelta) {
    // Cada figura cruza un borde: lo que queda dentro es exactamente su parte
    // visible, y nada aparece por el borde opuesto ni en otra fila.
    struct Caso {
        const char* nombre;
        void (*dibuja)();
        // When nothing should be visible the box is 0,0,0,0. That still names one pixel, the top
        // left corner, and the expected total of 0 covers it as well.
        int x1, y1, x2, y2;  // caja de lo visible
        int pixeles;         // -1: no se cuenta
    };
    // Expected counts come from clipping by hand. The left bar keeps x 0 to 4 on 3 rows, 15
    // pixels. The small rectangle keeps its right and bottom sides, 4 + 4 pixels sharing a corner,
    // so 7. The huge diagonal has x equal to y and leaves through the bottom at 479, so it shows
    // 480. The INT_MIN and INT_MAX cases also exercise coordinate arithmetic that would overflow a
    // 32-bit int.
    const Caso casos[] = {
        {"barra izquierda", [] { bar(-5, 10, 4, 12); }, 0, 10, 4, 12, 15},
        {"barra derecha", [] { bar(635, 10, 700, 12); }, 635, 10, 639, 12, 15},
        {"barra arriba", [] { bar(10, -3, 12, 1); }, 10, 0, 12, 1, 6},
        {"barra abajo", [] { bar(10, 478, 12, 600); }, 10, 478, 12, 479, 6},
        {"barra fuera", [] { bar(-20, -20, -1, 500); }, 0, 0, 0, 0, 0},
        {"línea izquierda", [] { line(-100, 20, 5, 20); }, 0, 20, 5, 20, 6},
        {"línea derecha", [] { line(630, 30, 1000, 30); }, 630, 30, 639, 30, 10},
        {"línea arriba", [] { line(50, -10, 50, 3); }, 50, 0, 50, 3, 4},
        {"línea abajo", [] { line(60, 470, 60, 2000); }, 60, 470, 60, 479, 10},
        {"línea enorme", [] { line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 0, 0, 479, 479, 480},
        {"rectángulo", [] { rectangle(-3, -3, 3, 3); }, 0, 0, 3, 3, 7},
        {"círculo izquierda", [] { circle(0, 240, 10); }, 0, 230, 10, 250, -1},
        {"círculo esquina", [] { circle(639, 479, 10); }, 629, 469, 639, 479, -1},
        {"círculo enorme", [] { circle(320, 240, INT_MAX); }, 0, 0, 0, 0, 0},
        {"rectángulo enorme", [] { rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 0, 0, 0, 0, 0},
        {"barra 3D enorme", [] { bar3d(INT_MAX - 5, 10, INT_MAX - 1, 20, INT_MAX, 1); }, 0, 0, 0, 0, 0},
        {"texto lejísimos", [] { settextjustify(1, 1); outtextxy(INT_MIN, INT_MAX, "Hola"); }, 0, 0, 0, 0, 0},
        {"pixel", [] { putpixel(640, 0, 15); putpixel(-1, 5, 15); putpixel(3, 480, 15); }, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        cleardevice();
        c.dibuja();
        const int total = cuenta(15);
        // Colours 0 and 15 together must fill the screen, so a stray pixel of some other colour
        // fails the case too.
        EXPECT_EQ(cuenta(0) + total, 640 * 480) << c.nombre;
        // The count inside the expected box must equal the count on the whole screen. A pixel that
        // wrapped to the opposite edge or to a neighbouring row would raise the total but not the
        // boxed count.
        EXPECT_EQ(cuenta(15, c.x1, c.y1, c.x2, c.y2), total) << c.nombre;
        if (c.pixeles >= 0)
            EXPECT_EQ(total, c.pixeles) << c.nombre;
        else
            EXPECT_GT(total, 0) << c.nombre;
    }
    // Reading outside the screen gives 0 instead of the contents of a neighbouring pixel.
    EXPECT_EQ(getpixel(-1, 0), 0);
    EXPECT_EQ(getpixel(0, 480), 0);
}

TEST_F(Figuras, LineaDeUnPuntoAlMismoEsUnPixel) {
    line(4, 2, 4, 2);
    EXPECT_EQ(rejilla(2, 0, 5, 5), filas({".....", ".....", "..#..", ".....", "....."}));
}

TEST_F(Figuras, LineaIgualEnLosDosSentidos) {
    // The set mixes shallow, steep, leftward and vertical lines. From 0,0 to 10,5 the exact y
    // falls on a half at every odd x, for example 0.5 at x 1, so a rounding rule that depended on
    // the drawing direction would give two different pictures.
    const int finales[][4] = {{3, 5, 40, 17}, {3, 5, 17, 40}, {30, 2, 1, 9}, {0, 0, 10, 5}, {7, 7, 7, 30}};
    for (const auto& f : finales) {
        cleardevice();
        line(f[0], f[1], f[2], f[3]);
        const auto ida = copia_pantalla();
        cleardevice();
        line(f[2], f[3], f[0], f[1]);
        EXPECT_EQ(copia_pantalla(), ida) << f[0] << "," << f[1] << " - " << f[2] << "," << f[3];
        // Equal pictures in both directions could still miss the ends, so both endpoints are
        // checked separately.
        EXPECT_EQ(getpixel(f[0], f[1]), 15);
        EXPECT_EQ(getpixel(f[2], f[3]), 15);
    }
}

// Líneas largas de todas las pendientes, también con extremos muy lejos de
// la pantalla: en cada paso del eje mayor, el eje menor es el que da redondear
// desde el extremo de menor eje mayor, con la mitad hacia arriba; el grosor 3
// añade los dos vecinos del eje menor. Se compara con esa regla, píxel a píxel.
TEST_F(Figuras, LineaLargaPixelAPixelConSuRedondeo) {
    // Coordinates are held as long long because the differences are taken from them: INT_MAX -
    // INT_MIN is 4294967295, which does not fit in an int. They are narrowed back to int only for
    // the call to line.
    const long long lineas[][4] = {
        {20, 100, 619, 300},          {619, 300, 20, 100},      {5, 470, 630, 3},   {100, 0, 101, 479},
        {0, 0, 639, 1},               {0, 479, 639, 0},         {639, 0, 0, 478},   {3, 2, 600, 300},
        {-3000, -1000, 900, 400},     {2000000000, 5, -2000000000, 400},            {INT_MIN, 0, INT_MAX, 479},
        {300, INT_MIN, 310, INT_MAX}, {INT_MIN, INT_MIN / 2 + 7, INT_MAX, INT_MAX / 2}, {10, 10, 210, 209},
    };
    for (const int grosor : {1, 3}) {
        setlinestyle(0, 0, grosor);
        for (const auto& l : lineas) {
            cleardevice();
            line(static_cast<int>(l[0]), static_cast<int>(l[1]), static_cast<int>(l[2]), static_cast<int>(l[3]));
            const long long dx = l[2] - l[0], dy = l[3] - l[1];
            // The major axis is the one with the longer span, and a tie counts as horizontal. The
            // choice also decides which way the extra pixels of thickness 3 go.
            const bool horizontal = std::llabs(dx) >= std::llabs(dy);
            // n is the number of steps along the major axis and dmen the distance covered on the
            // minor one. n is a divisor further down, so a single-point line must not be added to
            // this table.
            const long long n = horizontal ? std::llabs(dx) : std::llabs(dy), dmen = horizontal ? std::llabs(dy) : std::llabs(dx);
            const bool al_reves = horizontal ? dx < 0 : dy < 0;
            // amay and amen are the coordinates of the end with the smaller major coordinate. For
            // 619,300 to 20,100 the line is reversed, so the walk starts at x 20 and y 100.
            const long long amay = horizontal ? std::min(l[0], l[2]) : std::min(l[1], l[3]);
            const long long amen = horizontal ? (al_reves ? l[3] : l[1]) : (al_reves ? l[2] : l[0]);
            // The sign of the minor step is taken as seen from the lower major end, so reversing
            // the line flips it. For 619,300 to 20,100 dy is negative but the line is reversed
            // too, and the result is 1: y grows as x grows.
            const long long sentido = ((horizontal ? dy : dx) < 0) != al_reves ? -1 : 1;
            std::vector<std::uint8_t> esperado(640 * 480, 0);
            const long long lim = horizontal ? 640 : 480;
            // Starting at 0 when the line begins off screen skips up to 2^31 invisible steps. The
            // position within the line is still measured from the real end, so clipping does not
            // alter the rounding.
            for (long long mayor = std::max(0LL, amay); mayor < lim && mayor - amay <= n; ++mayor) {
                // The product 2 * j * dmen goes past 2^63 in the case that uses INT_MIN / 2 + 7,
                // so 64 bits are not enough.
                const __int128 j = mayor - amay;
                // Adding n before dividing by 2n rounds to the nearest integer with halves going
                // up. For 10,10 to 210,209, n is 200 and dmen 199; at j 100 the exact offset is
                // 99.5 and (39800 + 200) / 400 gives 100, so y is 110. The sign is applied after
                // rounding, so on a descending line a half moves further from the starting end.
                const long long menor = amen + sentido * static_cast<long long>((2 * j * dmen + n) / (2 * n));
                for (int d = grosor == 3 ? -1 : 0; d <= (grosor == 3 ? 1 : 0); ++d) {
                    const long long x = horizontal ? mayor : menor + d, y = horizontal ? menor + d : mayor;
                    // Clipping happens per pixel after the thickness is added, so a centre just
                    // off the screen can still leave a visible neighbour.
                    if (x >= 0 && x < 640 && y >= 0 && y < 480) esperado[static_cast<std::size_t>(y * 640 + x)] = 15;
                }
            }
            EXPECT_EQ(copia_pantalla(), esperado)
                << "grosor " << grosor << ": " << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
        }
    }
}

TEST_F(Figuras, LosEstilosCorrenDesdeElPrimerPixel) {
    struct Caso {
        int estilo;
        unsigned patron;
        const char* primeros16;
    };
    // Patterns are written in drawing order, first pixel on the left. The user pattern 0x8001 has
    // just its two end bits set, so it reads the same from either side and does not show which bit
    // comes first.
    const Caso casos[] = {
        {0, 0, "################"},
        {1, 0, "##..##..##..##.."},
        {2, 0, "########...##..."},
        {3, 0, "##########......"},
        {4, 0x8001, "#..............#"},
    };
    for (const Caso& c : casos) {
        setlinestyle(c.estilo, c.patron, 1);
        cleardevice();
        // Twenty pixels are drawn, four more than the pattern length, so that the start of the
        // second repetition can be checked.
        line(0, 0, 19, 0);  // hacia la derecha
        EXPECT_EQ(rejilla(0, 0, 16, 1), std::string(c.primeros16) + "\n") << "estilo " << c.estilo;
        // El patrón se repite cada 16 píxeles.
        EXPECT_EQ(rejilla(16, 0, 4, 1), std::string(c.primeros16, 4) + "\n") << "estilo " << c.estilo;
        cleardevice();
        // A solid line looks the same in both directions, but a styled one does not: its pattern
        // starts at the first point given. Drawn from x 15 to x 0, it must therefore appear
        // reversed when read from left to right.
        line(15, 1, 0, 1);  // hacia la izquierda: empieza en x 15
        const std::string primeros(c.primeros16);
        const std::string al_reves(primeros.rbegin(), primeros.rend());
        EXPECT_EQ(rejilla(0, 1, 16, 1), al_reves + "\n") << "estilo " << c.estilo;
        cleardevice();
        line(5, 0, 5, 15);  // vertical, hacia abajo
        std::string columna;
        // The column is read into a single string from top to bottom, so a vertical line can be
        // compared with the same pattern text as a horizontal one.
        for (int y = 0; y < 16; ++y) columna += letra(getpixel(5, y));
        EXPECT_EQ(columna, c.primeros16) << "estilo " << c.estilo;
    }
}

TEST_F(Figuras, GrosorTresAnadeLosVecinosDelEjeMenor) {
    struct Caso {
        int x1, y1, x2, y2;
        std::vector<std::string> esperado;  // rejilla de 11x7 desde (0,0)
    };
    // In the first case the centre line has y 2,2,3,3,3,4,4 for x 2 to 8, and each column gains
    // the pixel above and the one below. The second case is steeper than 45 degrees, so the extra
    // pixels go left and right instead: x 4 to 6 on rows 1 and 2, then 5 to 7 on rows 3 and 4.
    const Caso casos[] = {
        {2, 2, 8, 4,
         {"...........",  //
          "..##.......",  //
          "..#####....",  //
          "..#######..",  //
          "....#####..",  //
          ".......##..",  //
          "..........."}},
        {5, 1, 6, 4,
         {"...........",  //
          "....###....",  //
          "....###....",  //
          ".....###...",  //
          ".....###...",  //
          "...........",  //
          "..........."}},
        {3, 3, 3, 3,  // un punto: se toma como horizontal
         {"...........",  //
          "...........",  //
          "...#.......",  //
          "...#.......",  //
          "...#.......",  //
          "...........",  //
          "..........."}},
    };
    setlinestyle(0, 0, 3);
    for (const Caso& c : casos) {
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(rejilla(0, 0, 11, 7), filas(c.esperado)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Figuras, RectanguloConEstiloYGrosor) {
    setcolor(14);
    rectangle(1, 1, 6, 4);
    EXPECT_EQ(rejilla(0, 0, 8, 6), filas({"........",  //
                                         ".eeeeee.",  //
                                         ".e....e.",  //
                                         ".e....e.",  //
                                         ".eeeeee.",  //
                                         "........"}));
    // Cada lado empieza su patrón en su primer píxel; los laterales van entre
    // la fila de arriba y la de abajo.
    cleardevice();
    setlinestyle(1, 0, 1);
    // The corners are given in reverse, yet the dashes still start at the top left. The top row
    // lights x 1, 2, 5 and 6. The sides start their own pattern at y 2, so rows 2 and 3 are lit
    // and row 4, the third pixel, is a gap.
    rectangle(6, 5, 1, 1);
    EXPECT_EQ(rejilla(0, 0, 8, 6), filas({"........",  //
                                         ".ee..ee.",  //
                                         ".e....e.",  //
                                         ".e....e.",  //
                                         "........",  //
                                         ".ee..ee."}));
    cleardevice();
    setlinestyle(0, 0, 3);
    // The outer edge runs from 1,1 to 8,7, and the hole left inside is just x 4 and 5 on row 4.
    rectangle(2, 2, 7, 6);
    EXPECT_EQ(rejilla(0, 0, 10, 9), filas({"..........",  //
                                          ".eeeeeeee.",  //
                                          ".eeeeeeee.",  //
                                          ".eeeeeeee.",  //
                                          ".eee..eee.",  //
                                          ".eeeeeeee.",  //
                                          ".eeeeeeee.",  //
                                          ".eeeeeeee.",  //
                                          ".........."}));
    // Con estilo, cada lado lleva su patrón y las puntas de arriba y abajo
    // siguen al píxel de su extremo.
    cleardevice();
    setlinestyle(1, 0, 3);
    // The top side lights x 2, 3, 6 and 7 on rows 1 to 3. Its left tip at x 1 copies the lit x 2,
    // while the right tip at x 10 copies x 9, a gap, and stays empty on rows 1 and 2. The sides
    // run from row 3 to row 7: two rows lit, two empty, one lit.
    rectangle(2, 2, 9, 8);
    EXPECT_EQ(rejilla(0, 0, 12, 11), filas({"............",  //
                                           ".eee..ee....",  //
                                           ".eee..ee....",  //
                                           ".eee..eeeee.",  //
                                           ".eee....eee.",  //
                                           "............",  //
                                           "............",  //
                                           ".eee..eeeee.",  //
                                           ".eee..ee....",  //
                                           ".eee..ee....",  //
                                           "............"}));
}

// Un rectángulo grueso es el marco de 3 píxeles centrado en el contorno: de
// (x1-1, y1-1) a (x2+1, y2+1) menos de (x1+2, y1+2) a (x2-2, y2-2), cada píxel
// una vez (en exclusivo se invierte una sola). El frente de bar3d, igual.
TEST_F(Figuras, RectanguloGruesoEsElMarcoExacto) {
    struct Caso {
        int x1, y1, x2, y2;
    };
    // Beyond the ordinary case, 10,10 to 14,14 leaves a hole of one pixel, and 30,40 to 32,41
    // leaves none and becomes a solid 5 x 4 block. With -1,-1 to 640,480 the contour itself is off
    // screen and only the inner ring of the frame shows along the borders.
    const Caso casos[] = {{100, 100, 200, 150}, {10, 10, 14, 14}, {30, 40, 32, 41}, {50, 50, 50, 90},
                          {60, 60, 90, 60},     {5, 5, 5, 5},     {0, 0, 639, 479}, {-1, -1, 640, 480}};
    enum class Como { copia, exclusivo, barra3d };
    for (const Caso& c : casos) {
        for (const Como como : {Como::copia, Como::exclusivo, Como::barra3d}) {
            SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + "-" + std::to_string(c.x2) + "," +
                         std::to_string(c.y2) + " modo " + std::to_string(static_cast<int>(como)));
            // A varied background lets the comparison notice pixels that were written where they
            // should have been kept, and gives the exclusive mode different colours to invert.
            fondo_variado();
            const auto antes = copia_pantalla();
            setlinestyle(0, 0, 3);
            setcolor(9);
            setfillstyle(0, 0);
            setwritemode(como == Como::exclusivo ? 1 : 0);
            if (como == Como::barra3d) bar3d(c.x1, c.y1, c.x2, c.y2, 0, 0);
            else rectangle(c.x1, c.y1, c.x2, c.y2);
            setwritemode(0);
            // Mismatches are added up and asserted once, so a broken frame gives one failure
            // instead of thousands of messages.
            int malos = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    // Despite its name, fuera is true for pixels within the outer edge of the
                    // frame. The frame itself is fuera and not hueco. If the rectangle is too
                    // small for a hole, the hueco ranges are empty and the whole block counts as
                    // frame.
                    const bool fuera = x >= c.x1 - 1 && x <= c.x2 + 1 && y >= c.y1 - 1 && y <= c.y2 + 1;
                    const bool hueco = x >= c.x1 + 2 && x <= c.x2 - 2 && y >= c.y1 + 2 && y <= c.y2 - 2;
                    const int era = antes[static_cast<std::size_t>(y * 640 + x)];
                    int espera = era;
                    // In exclusive mode the new colour is the old one XOR 9, for example 5 becomes
                    // 12. A pixel touched by two sides would return to its old colour and be
                    // counted as wrong, which is how overlapping corners are detected.
                    if (fuera && !hueco) espera = como == Como::exclusivo ? era ^ 9 : 9;
                    else if (como == Como::barra3d && fuera) espera = 0;  // el relleno vacío del frente
                    malos += getpixel(x, y) != espera;
                }
            EXPECT_EQ(malos, 0);
        }
    }
}

TEST_F(Figuras, ExclusivoDosVecesDejaLaPantallaComoEstaba) {
    // Cada píxel de la figura se invierte una sola vez: sobre negro, una vez en
    // exclusivo con el color 15 da lo mismo que en copia, y dos veces, nada.
    struct Caso {
        const char* nombre;
        int estilo, grosor;
        void (*dibuja)();
    };
    // The list concentrates on shapes whose sides meet or coincide, such as rectangles of one
    // point, one row, one column or two rows. There a side drawn without regard to the others
    // would invert shared pixels twice.
    const Caso casos[] = {
        {"línea", 0, 1, [] { line(10, 10, 200, 77); }},
        {"línea de un punto", 0, 1, [] { line(50, 50, 50, 50); }},
        {"línea gruesa", 0, 3, [] { line(10, 10, 60, 200); }},
        {"línea punteada gruesa", 1, 3, [] { line(300, 10, 20, 30); }},
        {"rectángulo", 0, 1, [] { rectangle(30, 40, 300, 200); }},
        {"rectángulo de un punto", 0, 1, [] { rectangle(30, 40, 30, 40); }},
        {"rectángulo de una fila", 0, 1, [] { rectangle(30, 40, 90, 40); }},
        {"rectángulo de una columna", 0, 1, [] { rectangle(30, 40, 30, 90); }},
        {"rectángulo de dos filas", 0, 1, [] { rectangle(30, 40, 90, 41); }},
        {"rectángulo grueso", 0, 3, [] { rectangle(30, 40, 300, 200); }},
        {"rectángulo grueso de una fila", 0, 3, [] { rectangle(30, 40, 90, 40); }},
        {"rectángulo grueso estrecho", 0, 3, [] { rectangle(30, 40, 32, 41); }},
        {"rectángulo discontinuo grueso", 3, 3, [] { rectangle(200, 300, 20, 100); }},
        {"rectángulo recortado", 0, 3, [] { rectangle(-1, -1, 640, 480); }},
    };
    for (const Caso& c : casos) {
        setlinestyle(c.estilo, 0, c.grosor);
        setcolor(15);
        // The previous case ends in exclusive mode, so copy mode has to be restored before the
        // reference picture is drawn.
        setwritemode(0);
        cleardevice();
        c.dibuja();
        const auto copia = copia_pantalla();
        cleardevice();
        setwritemode(1);
        c.dibuja();
        // On black, 0 XOR 15 is 15, the same as copying. A pixel inverted twice would be back to 0
        // and differ from the reference.
        EXPECT_EQ(copia_pantalla(), copia) << c.nombre;

        fondo_variado();
        const auto antes = copia_pantalla();
        setcolor(9);
        c.dibuja();
        // The picture must change after the first pass. Without this check, a figure that drew
        // nothing would also pass the comparison after the second one.
        EXPECT_NE(copia_pantalla(), antes) << c.nombre;
        c.dibuja();
        EXPECT_EQ(copia_pantalla(), antes) << c.nombre;
    }
}

TEST_F(Figuras, ExclusivoConColorCeroNoCambiaYConQuinceInvierte) {
    fondo_variado();
    setwritemode(1);
    setcolor(0);
    line(0, 100, 639, 100);
    // On this row the background has sixteen bands 40 pixels wide, band c having colour c, so x =
    // c * 40 + 5 samples each colour once. XOR with 0 leaves them as they were.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(getpixel(c * 40 + 5, 100), c);
    setcolor(15);
    line(0, 100, 639, 100);
    // XOR with 15 flips all four colour bits, which equals 15 - c: colour 3 becomes 12.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(getpixel(c * 40 + 5, 100), 15 - c);
    // Las barras y los píxeles no atienden al modo exclusivo.
    setfillstyle(1, 3);
    bar(0, 200, 639, 200);
    putpixel(5, 201, 3);
    EXPECT_EQ(getpixel(5, 200), 3);
    EXPECT_EQ(getpixel(5, 201), 3);
}

TEST_F(Figuras, LasTramasSeRepitenSobreLaPantalla) {
    setfillstyle(10, 4);  // puntos separados
    bar(5, 3, 14, 10);
    setfillstyle(3, 2);  // barras / finas
    bar(20, 3, 29, 10);
    // The grid spans both bars, x 5 to 29 and y 3 to 10. The dots land at 12,4 and 8,8, that is,
    // where x and y are both 0 or both 4 modulo 8. The slashes lie where x + y is 7 modulo 8, as
    // at 20,3 and 27,4. Both patterns are thus tied to screen coordinates and not to the corner of
    // the bar.
    EXPECT_EQ(rejilla(5, 3, 25, 8), filas({"...............2.......2.",  //
                                          ".......4..............2..",  //
                                          ".....................2...",  //
                                          "....................2....",  //
                                          "...................2.....",  //
                                          "...4..............2......",  //
                                          ".................2.......",  //
                                          "................2.......2"}));
}

TEST_F(Figuras, CadaTramaEsDistintaYNoDependeDelOrigenDeLaBarra) {
    std::vector<std::string> vistas;
    for (int t = 0; t < 12; ++t) {
        setfillstyle(t, 12);
        cleardevice();
        bar(0, 0, 31, 31);
        // The window starts at 11,13, which is 3 and 5 modulo 8. A pattern that started at the
        // corner of the bar would come out shifted when the second bar begins there.
        const std::string grande = rejilla(11, 13, 13, 11);
        // Una barra que empieza en otro sitio deja lo mismo donde coinciden.
        cleardevice();
        bar(11, 13, 27, 30);
        EXPECT_EQ(rejilla(11, 13, 13, 11), grande) << "trama " << t;
        // Sobre cualquier fondo sólo quedan el color 0 y el de relleno, con
        // periodo 8 en los dos ejes.
        fondo_variado();
        setfillstyle(t, 12);
        bar(0, 0, 63, 31);
        EXPECT_EQ(cuenta(0, 0, 0, 63, 31) + cuenta(12, 0, 0, 63, 31), 64 * 32) << "trama " << t;
        // The two tiles are 40 pixels apart across and 16 down, both multiples of 8, so a pattern
        // of period 8 must be identical in them.
        EXPECT_EQ(rejilla(0, 0, 8, 8), rejilla(40, 16, 8, 8)) << "trama " << t;
        // One 8 x 8 tile describes the whole pattern, so it is kept for comparing the twelve
        // patterns with each other at the end.
        vistas.push_back(rejilla(0, 0, 8, 8));
    }
    EXPECT_EQ(vistas[0], filas(std::vector<std::string>(8, "........")));
    EXPECT_EQ(vistas[1], filas(std::vector<std::string>(8, "cccccccc")));
    // Each pair is compared once, 12 * 11 / 2 = 66 comparisons, so two pattern numbers cannot
    // share the same drawing.
    for (std::size_t i = 0; i < vistas.size(); ++i)
        for (std::size_t j = i + 1; j < vistas.size(); ++j) EXPECT_NE(vistas[i], vistas[j]) << i << " y " << j;
}

TEST_F(Figuras, Barra3dConYSinTapa) {
    struct Caso {
        int profundidad, tapa;
        std::vector<std::string> esperado;  // 14x12 desde (0,0)
    };
    const std::vector<std::string> frente = {
        "..#######.....",  //
        "..#11111#.....",  //
        "..#11111#.....",  //
        "..#11111#.....",  //
        "..#######.....",  //
        "..............",
    };
    // Joins two six-row halves into the twelve rows that the grid comparison needs. The arguments
    // are taken by value, so nada and frente can be reused for the next case.
    auto con = [&](std::vector<std::string> arriba, std::vector<std::string> abajo) {
        arriba.insert(arriba.end(), abajo.begin(), abajo.end());
        return arriba;
    };
    const std::vector<std::string> nada(6, "..............");
    // With depth 0 the lid makes no difference. With depth 4 the back edge is displaced 4 pixels
    // right and 3 up: the front corner 8,6 goes to 12,3 and 8,10 goes to 12,7. Without a lid, the
    // back top edge and the left slanted edge disappear, while the right side face stays complete.
    const Caso casos[] = {
        {0, 0, con(nada, frente)},
        {0, 1, con(nada, frente)},
        {4, 1,
         {"..............",  //
          "..............",  //
          "..............",  //
          "......#######.",  //
          "....##....###.",  //
          "...#.....#..#.",  //
          "..#######...#.",  //
          "..#11111#...#.",  //
          "..#11111#.##..",  //
          "..#11111##....",  //
          "..#######.....",  //
          ".............."}},
        {4, 0,
         {"..............",  //
          "..............",  //
          "..............",  //
          "............#.",  //
          "..........###.",  //
          ".........#..#.",  //
          "..#######...#.",  //
          "..#11111#...#.",  //
          "..#11111#.##..",  //
          "..#11111##....",  //
          "..#######.....",  //
          ".............."}},
    };
    for (const Caso& c : casos) {
        cleardevice();
        setfillstyle(1, 1);
        setwritemode(1);  // no afecta a bar3d
        // The corners are passed bottom right first, so the front must come out the same as if
        // they were in order, and the depth must still go to the right and up.
        bar3d(8, 10, 2, 6, c.profundidad, c.tapa);
        setwritemode(0);
        EXPECT_EQ(rejilla(0, 0, 14, 12), filas(c.esperado)) << "profundidad " << c.profundidad << " tapa " << c.tapa;
    }
}

TEST_F(Figuras, CirculosPequenos) {
    struct Caso {
        int radio;
        std::vector<std::string> esperado;  // 11x11 centrado en (5,5)
    };
    // Radius 0 is one pixel. Radius 1 is the four neighbours with an empty centre, which the thick
    // rings below also depend on.
    const Caso casos[] = {
        {0,
         {"...........", "...........", "...........", "...........", "...........", ".....#.....",
          "...........", "...........", "...........", "...........", "..........."}},
        {1,
         {"...........", "...........", "...........", "...........", ".....#.....", "....#.#....",
          ".....#.....", "...........", "...........", "...........", "..........."}},
        {5,
         {"...#####...",  //
          "..#.....#..",  //
          ".#.......#.",  //
          "#.........#",  //
          "#.........#",  //
          "#.........#",  //
          "#.........#",  //
          "#.........#",  //
          ".#.......#.",  //
          "..#.....#..",  //
          "...#####..."}},
    };
    for (const Caso& c : casos) {
        cleardevice();
        setlinestyle(3, 0, 1);  // el estilo no cuenta en los círculos
        circle(5, 5, c.radio);
        EXPECT_EQ(rejilla(0, 0, 11, 11), filas(c.esperado)) << "radio " << c.radio;
    }
    cleardevice();
    // A negative radius draws nothing at all, not even the centre.
    circle(5, 5, -1);
    EXPECT_EQ(cuenta(0), 640 * 480);
}

TEST_F(Figuras, CirculoGruesoDeRadioCeroOUnoSonTresRadios) {
    for (const int r : {0, 1}) {
        cleardevice();
        // The three thin circles are drawn without clearing between them, so the reference is
        // their union. For r 0 the first has radius -1 and adds nothing, which leaves the centre
        // and its four neighbours.
        for (const int k : {r - 1, r, r + 1}) circle(100, 100, k);
        const auto tres = copia_pantalla();
        cleardevice();
        setlinestyle(0, 0, 3);
        circle(100, 100, r);
        // Thickness goes back to 1 because the next turn of the loop draws its thin reference
        // circles first.
        setlinestyle(0, 0, 1);
        EXPECT_EQ(copia_pantalla(), tres) << "radio " << r;
    }
}

// Columnas de la pantalla de color 15 en la fila y, de x1 a x2.
std::vector<int> blancas(int y, int x1 = 0, int x2 = 639) {
    std::vector<int> v;
    for (int x = x1; x <= x2; ++x)
        if (getpixel(x, y) == 15) v.push_back(x);
    // Columns come out in ascending order, and the list is empty if the row has none. The ring
    // test relies on that order when it takes the first and last elements as the outer limits.
    return v;
}

// El anillo grueso es, en cada fila, todo lo que hay entre la curva interior
// (radios - 1) y la exterior (radios + 1), las dos incluidas, y nada más.
TEST_F(Figuras, AnilloGruesoSinHuecosEntreSusCurvas) {
    struct Caso {
        int cx, cy, rx, ry;
    };
    // Besides plain circles there are wide and tall ellipses, a tiny radius 2 whose inner curve
    // has radius 1, and one centred at y 465 with vertical radius 30, which is cut by the bottom
    // of the screen.
    const Caso casos[] = {{320, 240, 100, 100}, {320, 240, 2, 2}, {200, 200, 37, 37}, {320, 240, 200, 100},
                          {300, 250, 40, 160},  {320, 465, 60, 30}, {320, 240, 3, 90}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.rx) + "x" + std::to_string(c.ry) + " en " + std::to_string(c.cx) + "," +
                     std::to_string(c.cy));
        std::vector<std::vector<int>> interior(480), exterior(480);
        cleardevice();
        // The inner and outer curves are drawn with thickness 1 to obtain the limits of each row.
        // That is why the thickness is set back to 1 after every ring.
        ellipse(c.cx, c.cy, 0, 360, c.rx - 1, c.ry - 1);
        for (int y = 0; y < 480; ++y) interior[static_cast<std::size_t>(y)] = blancas(y);
        cleardevice();
        ellipse(c.cx, c.cy, 0, 360, c.rx + 1, c.ry + 1);
        for (int y = 0; y < 480; ++y) exterior[static_cast<std::size_t>(y)] = blancas(y);
        cleardevice();
        setlinestyle(0, 0, 3);
        if (c.rx == c.ry) circle(c.cx, c.cy, c.rx);
        else ellipse(c.cx, c.cy, 0, 360, c.rx, c.ry);
        setlinestyle(0, 0, 1);
        for (int y = 0; y < 480; ++y) {
            const auto& in = interior[static_cast<std::size_t>(y)];
            const auto& ex = exterior[static_cast<std::size_t>(y)];
            std::vector<int> espera;
            if (!ex.empty()) {
                // El borde interior de cada lado: la columna de la curva interior más cercana al centro.
                int izq = c.cx, der = c.cx;
                // As the columns ascend, izq ends as the last one at or left of the centre and der
                // as the first one on the right. In the centre row of radius 2 the inner curve
                // gives 319 and 321 and the outer one 317 and 323, so the ring is 317 to 319 and
                // 321 to 323, with a hole at 320.
                for (const int x : in) {
                    if (x <= c.cx) izq = x;
                    if (x >= c.cx && der == c.cx) der = x;
                }
                // Rows above or below the inner curve have no hole. With both limits at the
                // centre, the condition that follows accepts every column between the outer ends.
                if (in.empty()) izq = der = c.cx;
                for (int x = std::max(ex.front(), 0); x <= std::min(ex.back(), 639); ++x)
                    if (x <= izq || x >= der) espera.push_back(x);
            }
            ASSERT_EQ(blancas(y), espera) << "fila " << y;
        }
    }
}

TEST_F(Figuras, ElipseEnteraDeRadiosIgualesEsElCirculo) {
    // Radii 0 and 1 are included because there the thick ring has no ordinary inner curve. Both
    // thicknesses must match the circle pixel for pixel.
    for (const int r : {0, 1, 2, 5, 13, 100}) {
        for (const int grosor : {1, 3}) {
            setlinestyle(0, 0, grosor);
            cleardevice();
            circle(320, 240, r);
            const auto circulo = copia_pantalla();
            cleardevice();
            ellipse(320, 240, 0, 360, r, r);
            EXPECT_EQ(copia_pantalla(), circulo) << "radio " << r << " grosor " << grosor;
        }
    }
}

TEST_F(Figuras, ElipseSimetricaYDeSusRadios) {
    ellipse(100, 100, 0, 360, 30, 12);
    // Simétrica respecto de los dos ejes.
    for (int dy = -13; dy <= 13; ++dy)
        for (int dx = -31; dx <= 31; ++dx) {
            // The loops reach one pixel beyond the radii 30 and 12, so a pixel sticking out on
            // just one side would break the symmetry too.
            const int p = getpixel(100 + dx, 100 + dy);
            ASSERT_EQ(p, getpixel(100 - dx, 100 + dy)) << dx << "," << dy;
            ASSERT_EQ(p, getpixel(100 + dx, 100 - dy)) << dx << "," << dy;
        }
    // Toca sus cuatro extremos y no pasa de ellos.
    EXPECT_EQ(getpixel(130, 100), 15);
    EXPECT_EQ(getpixel(70, 100), 15);
    EXPECT_EQ(getpixel(100, 88), 15);
    EXPECT_EQ(getpixel(100, 112), 15);
    EXPECT_EQ(cuenta(15, 69, 87, 131, 113), cuenta(15));
    // The five areas split the box from 70,88 to 130,112 without overlapping: the two columns
    // include the corners, and the top and bottom rows start at 71 and end at 129. No pixel is
    // counted twice, so equality means that nothing lies outside the exact radii.
    EXPECT_EQ(cuenta(15, 71, 89, 129, 111) + cuenta(15, 70, 88, 70, 112) + cuenta(15, 130, 88, 130, 112) +
                  cuenta(15, 71, 88, 129, 88) + cuenta(15, 71, 112, 129, 112),
              cuenta(15));
    // Girada un cuarto es la misma figura traspuesta.
    const std::string ancha = rejilla(69, 87, 63, 27);
    cleardevice();
    ellipse(300, 300, 0, 360, 12, 30);
    std::string traspuesta;  // filas de la ancha = columnas de la alta
    for (int j = 0; j < 27; ++j) {
        // The outer loop runs over columns and the inner one over rows, so each column of the tall
        // ellipse becomes a text row. The origin 287,269 is the centre 300,300 minus 13 and 31,
        // which leaves the same one-pixel margin as the 63 x 27 grid of the wide ellipse.
        for (int i = 0; i < 63; ++i) traspuesta += letra(getpixel(287 + j, 269 + i));
        traspuesta += '\n';
    }
    EXPECT_EQ(traspuesta, ancha);
}

TEST_F(Figuras, ArcosDeElipse) {
    // El primer cuadrante (0 a 90) es el de arriba a la derecha, con sus dos extremos.
    ellipse(100, 100, 0, 360, 20, 10);
    const auto entera = copia_pantalla();
    cleardevice();
    ellipse(100, 100, 0, 90, 20, 10);
    EXPECT_EQ(getpixel(120, 100), 15);
    EXPECT_EQ(getpixel(100, 90), 15);
    // The whole arc must lie in the closed quadrant, axes included, since both extremes belong to
    // it.
    EXPECT_EQ(cuenta(15), cuenta(15, 100, 90, 120, 100));
    int cuarto = 0;
    for (int y = 90; y <= 100; ++y)
        for (int x = 100; x <= 120; ++x) {
            const int p = getpixel(x, y);
            EXPECT_EQ(p, entera[static_cast<std::size_t>(y * 640 + x)]) << x << "," << y;
            // The pixel count is kept for the next quadrant, which must have the same number as
            // its mirror image.
            cuarto += p == 15;
        }
    // De 90 a 180 es la mitad de arriba a la izquierda, espejo de la anterior.
    cleardevice();
    ellipse(100, 100, 90, 180, 20, 10);
    EXPECT_EQ(cuenta(15), cuarto);
    for (int y = 90; y <= 100; ++y)
        for (int x = 0; x <= 20; ++x) EXPECT_EQ(getpixel(100 - x, y), entera[static_cast<std::size_t>(y * 640 + 100 + x)]);
    // Si el final es menor que el comienzo, el arco pasa por 0: de 270 a 90 es
    // la mitad derecha, y con 0 a 360 es la elipse entera.
    struct Caso {
        int desde, hasta;
        int x1, x2;  // columnas donde debe estar todo el arco
    };
    // The angle -90 has to act as 270. The pair 0 and 360 also needs its own case: the two ends
    // are the same direction, yet the result must be the full ellipse and not an arc of no length.
    for (const Caso c : {Caso{270, 90, 100, 120}, Caso{90, 270, 80, 100}, Caso{-90, 90, 100, 120}, Caso{0, 360, 80, 120}}) {
        cleardevice();
        ellipse(100, 100, c.desde, c.hasta, 20, 10);
        // The first check keeps the arc within its half, and the loops after it require that half
        // to match the whole ellipse, so neither extra nor missing pixels pass.
        EXPECT_EQ(cuenta(15), cuenta(15, c.x1, 90, c.x2, 110)) << c.desde << " a " << c.hasta;
        for (int y = 90; y <= 110; ++y)
            for (int x = c.x1; x <= c.x2; ++x)
                EXPECT_EQ(getpixel(x, y), entera[static_cast<std::size_t>(y * 640 + x)]) << c.desde << " a " << c.hasta;
    }
}

// Los ángulos del arco son direcciones desde el centro (0 a la derecha, 90
// arriba): el arco son los píxeles de la elipse entera cuya dirección cae entre
// los dos, y sus extremos quedan a menos de un píxel de los rayos.
TEST_F(Figuras, ArcosPorLaDireccionDesdeElCentro) {
    struct Caso {
        int desde, hasta, rx, ry, grosor;
    };
    // Unequal radii separate a direction from the parameter of the ellipse equation. With radii
    // 200 and 100, parameter 45 gives the point 141,71, whose direction is about 27 degrees,
    // whereas direction 45 meets the curve near 89,89.
    const Caso casos[] = {{0, 45, 200, 100, 1},  {30, 120, 150, 60, 1}, {200, 350, 80, 200, 1}, {300, 60, 250, 150, 1},
                          {0, 270, 250, 150, 1}, {10, 80, 7, 3, 1},     {100, 170, 90, 40, 3},  {250, 20, 60, 120, 3}};
    constexpr int cx = 320, cy = 240;
    constexpr double grado = 3.14159265358979323846 / 180.0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.desde) + " a " + std::to_string(c.hasta) + ", " + std::to_string(c.rx) + "x" +
                     std::to_string(c.ry) + " grosor " + std::to_string(c.grosor));
        setlinestyle(0, 0, c.grosor);
        cleardevice();
        ellipse(cx, cy, 0, 360, c.rx, c.ry);
        const auto entera = copia_pantalla();
        cleardevice();
        ellipse(cx, cy, c.desde, c.hasta, c.rx, c.ry);
        setlinestyle(0, 0, 1);
        // The remainder of a negative number is negative in C++, so 360 is added before reducing
        // again. From 300 to 60 this gives -240, then 120 degrees.
        const double largo = ((c.hasta - c.desde) % 360 + 360) % 360;
        double primero = 1e9, ultimo = -1;
        int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Screen y grows downwards and angles grow upwards, so the vertical offset is
                // reversed here.
                const int px = x - cx, py = cy - y;
                const bool en_elipse = entera[static_cast<std::size_t>(y * 640 + x)] == 15;
                const bool pintado = getpixel(x, y) == 15;
                if (!en_elipse) {
                    // An arc may not paint anything outside the complete ellipse with the same
                    // radii and thickness.
                    ASSERT_FALSE(pintado) << x << "," << y;
                    continue;
                }
                double d = std::atan2(py, px) / grado - c.desde;
                // d is the angle travelled counterclockwise from the start of the arc. Adding 720
                // keeps the value positive before fmod, since the lowest one possible here is -180
                // - 300. For the arc from 300 to 60, a pixel at direction 0 gives 420, then 60,
                // which is within the length of 120.
                d = std::fmod(d + 720.0, 360.0);
                // A pixel exactly on a ray may fall on either side through floating-point
                // rounding, so it is not judged here.
                if (std::fabs(d - largo) < 1e-6 || d < 1e-6 || d > 360 - 1e-6) continue;  // sobre un rayo
                ASSERT_EQ(pintado, d <= largo) << x << "," << y;
                if (!pintado) continue;
                // The painted pixels with the smallest and largest travelled angle are kept as the
                // two ends of the arc for the check that follows.
                if (d < primero) primero = d, px0 = px, py0 = py;
                if (d > ultimo) ultimo = d, px1 = px, py1 = py;
            }
        // Cada extremo está a un píxel de su rayo como mucho: el rayo pasa por
        // el cuadrado de 3x3 píxeles que lo rodea.
        for (const auto& [px, py, g] : {std::tuple{px0, py0, c.desde}, std::tuple{px1, py1, c.hasta}}) {
            const double ux = std::cos(g * grado), uy = std::sin(g * grado);
            // t0 is the projection of the pixel onto the ray, that is, the distance from the
            // centre to the nearest point of the ray. The search goes 3 units to each side in
            // steps of 0.001 and does not go below 0, so the opposite ray cannot count as near.
            const double t0 = px * ux + py * uy;
            double cerca = 1e9;
            for (double t = std::max(0.0, t0 - 3); t <= t0 + 3; t += 1e-3)
                cerca = std::min(cerca, std::max(std::fabs(px - t * ux), std::fabs(py - t * uy)));
            EXPECT_LE(cerca, 1.0) << "extremo " << px << "," << py;
        }
    }
}

TEST_F(Figuras, ElipsesDeRadioCero) {
    struct Caso {
        int desde, hasta, rx, ry;
        std::vector<std::string> esperado;  // 7x7 centrado en (3,3)
    };
    // With one radius 0 the ellipse collapses into a segment: radius 3 across gives 3 + 1 + 3 = 7
    // pixels. An arc keeps the centre and the part in its quadrant, so 0 to 90 with vertical
    // radius 2 gives the centre and two pixels above it, and 180 to 270 with horizontal radius 3
    // the centre and three to its left.
    const Caso casos[] = {
        {0, 360, 0, 0, {".......", ".......", ".......", "...#...", ".......", ".......", "......."}},
        {0, 360, 3, 0, {".......", ".......", ".......", "#######", ".......", ".......", "......."}},
        {0, 360, 0, 2, {".......", "...#...", "...#...", "...#...", "...#...", "...#...", "......."}},
        {0, 90, 0, 2, {".......", "...#...", "...#...", "...#...", ".......", ".......", "......."}},
        {180, 270, 3, 0, {".......", ".......", ".......", "####...", ".......", ".......", "......."}},
    };
    for (const Caso& c : casos) {
        cleardevice();
        ellipse(3, 3, c.desde, c.hasta, c.rx, c.ry);
        EXPECT_EQ(rejilla(0, 0, 7, 7), filas(c.esperado)) << c.desde << " a " << c.hasta << ", " << c.rx << "x" << c.ry;
    }
}

}  // namespace
}  // namespace pruebas::graficos
