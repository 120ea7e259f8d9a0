// Adaptador: la biblioteca gráfica de siempre sobre la del PC emulado.
#include "comun/graficos.h"

#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pc/modo.h"

namespace g = plataforma::graficos;

// The values the pointers bring in are not read and the path has no name, so the same mode is
// opened whatever driver the caller asks for. Either pointer may be null; that result is then
// skipped.
void initgraph(int* graphdriver, int* graphmode, const char*) {
    const int codigo = plataforma::abre_modo_grafico();
    // IniModoGrafico passes DETECT (0) and gets back 9 when the opening returns 0, or the error
    // code itself otherwise.
    if (graphdriver) *graphdriver = codigo == 0 ? 9 : codigo;  // VGA
    // Set even after a failed opening, so it says nothing about success; graphresult does.
    if (graphmode) *graphmode = 2;                             // 640x480, 16 colores
}
int graphresult() { return plataforma::resultado_grafico(); }
const char* grapherrormsg(int errorcode) { return plataforma::mensaje_error_grafico(errorcode); }
void closegraph() { plataforma::cierra_modo_grafico(); }
void cleardevice() { g::limpia(); }
// The last coordinate, not the size: 640 columns run from 0 to 639. It is a constant, so it
// answers the same before initgraph.
int getmaxx() { return 639; }
int getmaxy() { return 479; }

void setcolor(int color) { g::pon_color(color); }
// The adapter keeps no drawing state; this, getx and gety read the library's own at the moment of
// the call.
int getcolor() { return g::estado().color; }
void setfillstyle(int pattern, int color) { g::pon_relleno(pattern, color); }
void setlinestyle(int linestyle, unsigned upattern, int thickness) { g::pon_estilo_linea(linestyle, upattern, thickness); }
void setwritemode(int mode) { g::pon_modo_escritura(mode); }
void settextstyle(int font, int direction, int charsize) { g::pon_estilo_texto(font, direction, charsize); }
void settextjustify(int horiz, int vert) { g::pon_justificacion(horiz, vert); }
void moveto(int x, int y) { g::mueve_a(x, y); }
int getx() { return g::estado().cx; }
int gety() { return g::estado().cy; }

void line(int x1, int y1, int x2, int y2) { g::linea(x1, y1, x2, y2); }
void rectangle(int left, int top, int right, int bottom) { g::rectangulo(left, top, right, bottom); }
void bar(int left, int top, int right, int bottom) { g::barra(left, top, right, bottom); }
void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    g::barra3d(left, top, right, bottom, depth, topflag);
}
void circle(int x, int y, int radius) { g::circulo(x, y, radius); }
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    g::elipse(x, y, stangle, endangle, xradius, yradius);
}
void putpixel(int x, int y, int color) { g::pon_pixel(x, y, color); }
int getpixel(int x, int y) { return g::pixel(x, y); }
void floodfill(int x, int y, int border) { g::rellena(x, y, border); }

unsigned imagesize(int left, int top, int right, int bottom) {
    return static_cast<unsigned>(g::tamano_imagen(left, top, right, bottom));
}
// No buffer length is passed, so bitmap must already have room for the imagesize of the same four
// corners.
void getimage(int left, int top, int right, int bottom, void* bitmap) { g::copia_imagen(left, top, right, bottom, bitmap); }
void putimage(int left, int top, const void* bitmap, int op) { g::pon_imagen(left, top, bitmap, op); }

void outtextxy(int x, int y, const char* textstring) { g::texto_en(x, y, textstring); }
void outtext(const char* textstring) { g::texto(textstring); }
int textheight(const char* textstring) { return g::alto_texto(textstring); }
int textwidth(const char* textstring) { return g::ancho_texto(textstring); }
