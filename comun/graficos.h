// Biblioteca gráfica tal como la ven los programas: operaciones y números de
// siempre sobre la pantalla de 640x480 y 16 colores del PC emulado.
#pragma once

inline constexpr int DETECT = 0;

// Modo gráfico.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
void closegraph();
void cleardevice();
int getmaxx();
int getmaxy();

// Estado de dibujo.
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setwritemode(int mode);
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void moveto(int x, int y);
int getx();
int gety();

// Figuras.
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void putpixel(int x, int y, int color);
int getpixel(int x, int y);
void floodfill(int x, int y, int border);

// Imágenes: un rectángulo de la pantalla a memoria y de vuelta. imagesize da
// los bytes que pide getimage; putimage lo pone con su esquina en (left, top).
inline constexpr int COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4;
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// Texto, en bytes de la página de códigos 437.
void outtextxy(int x, int y, const char* textstring);
void outtext(const char* textstring);
int textheight(const char* textstring);
int textwidth(const char* textstring);
