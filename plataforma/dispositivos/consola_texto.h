// Consola del PC emulado. En modo texto es el terminal: la salida va a la
// salida estándar en UTF-8 y las teclas se leen del terminal (o de la entrada
// estándar). En modo gráfico dibuja en celdas de 8x16 (80 columnas por 30
// filas) sobre la pantalla, en gris claro, y las teclas salen del búfer del
// teclado que alimenta el anfitrión.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plataforma::dispositivos {

inline constexpr int COLUMNAS = 80;
inline constexpr int FILAS = 30;
inline constexpr int ANCHO_CELDA = 8;
inline constexpr int ALTO_CELDA = 16;
inline constexpr int COLOR_CONSOLA = 7;

class Consola {
public:
    // cprintf: bytes 437. En modo gráfico se dibujan en el cursor y además
    // se copian a la salida estándar.
    void escribe(std::string_view bytes);
    // clrscr.
    void borra();
    // gotoxy: columna y fila desde 1; de la columna sólo cuentan sus 8 bits
    // bajos. Una posición fuera de la pantalla no mueve el cursor.
    void situa(int columna, int fila);
    int columna() const { return columna_; }
    int fila() const { return fila_; }

    // kbhit y getch; getch da -1 al acabarse la entrada.
    bool hay_tecla();
    int lee_tecla();
    // gets con el tamaño del búfer: nunca escribe más de tam bytes con el NUL.
    // nullptr si la entrada se acabó sin dar nada.
    char* lee_linea(char* destino, std::size_t tam);
    // fflush(stdin): la entrada de línea sin leer se pierde; el búfer del
    // teclado se queda como está.
    void descarta_linea() { linea_.clear(); }

    // Al entrar en modo gráfico el cursor vuelve a la esquina; al salir, la
    // consola vuelve a ser el terminal.
    void al_abrir_modo_grafico() {
        grafico_ = true;
        columna_ = fila_ = 1;
    }
    void al_cerrar_modo_grafico() { grafico_ = false; }
    // Deja el terminal como estaba (lo llama el final del programa).
    void restaura_terminal();
    // El descriptor del que se lee en modo texto (0; las pruebas ponen otro).
    void usa_entrada(int fd);

private:
    bool de_terminal() const;
    void celda(unsigned char c);
    void avanza();
    void nueva_linea();
    void sube_texto();
    // Lee lo que haya en la entrada de modo texto y lo mete en el búfer del
    // teclado; `esperar` bloquea hasta que llegue algo. false al final de la entrada.
    bool lee_entrada(bool esperar);
    char* lee_linea_terminal(char* destino, std::size_t tam);

    int columna_ = 1, fila_ = 1;
    bool grafico_ = false;  // la pantalla gráfica está abierta
    int entrada_ = 0;
    bool acabada_ = false;  // la entrada de modo texto llegó a su final
    std::string linea_;     // entrada de línea pendiente (modo texto)
    std::uint64_t vistas_ = 0;  // llegadas al teclado contadas por kbhit
};

Consola& consola();

}  // namespace plataforma::dispositivos
