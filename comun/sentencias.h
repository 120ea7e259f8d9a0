// Lector de registros de sentencias (los ficheros de --grabar): del texto a
// las sentencias, o al error con su línea y su columna. No abre ni dibuja
// nada, así que se prueba (y se somete a entradas cualesquiera) solo. Lee en
// flujo, sentencia a sentencia y bloque a bloque de bytes, así que un
// registro de cualquier tamaño se recorre con la misma memoria.
//
// Formato: sentencias de la biblioteca gráfica terminadas en ';', con
// argumentos enteros literales (con signo opcional pegado a las cifras) de
// 16 bits; blancos y comentarios // y /* */ en cualquier sitio. Cada
// cleardevice() empieza un bloque: un dibujo. Un registro es también C: lo
// que C leería distinto no se admite (un número con 0 delante, que es octal;
// un «\» al final de una línea de comentario, que en C le empalma la línea
// siguiente).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sentencias {

enum class Orden {
    SetColor, SetFillStyle, SetLineStyle, SetWriteMode, Bar, Bar3d, Rectangle, Circle, Ellipse,
    PutPixel, ClearDevice, Line, FloodFill,
};

struct Forma {
    Orden orden;
    std::string_view nombre;  // "setcolor"
    std::size_t argumentos;
};

inline constexpr std::array<Forma, 13> FORMAS{{
    {Orden::SetColor, "setcolor", 1},       {Orden::SetFillStyle, "setfillstyle", 2},
    {Orden::SetLineStyle, "setlinestyle", 3}, {Orden::SetWriteMode, "setwritemode", 1},
    {Orden::Bar, "bar", 4},                 {Orden::Bar3d, "bar3d", 6},
    {Orden::Rectangle, "rectangle", 4},     {Orden::Circle, "circle", 3},
    {Orden::Ellipse, "ellipse", 6},         {Orden::PutPixel, "putpixel", 3},
    {Orden::ClearDevice, "cleardevice", 0}, {Orden::Line, "line", 4},
    {Orden::FloodFill, "floodfill", 3},
}};

// La forma de una orden (su nombre y cuántos argumentos lleva).
const Forma& forma(Orden o);

struct Sentencia {
    Orden orden = Orden::ClearDevice;
    std::array<int, 6> a{};  // los argumentos, en orden; los que sobran, 0
    int linea = 0;           // donde empieza, desde 1
    int columna = 0;
};

struct Error {
    int linea = 0;
    int columna = 0;     // en bytes, desde 1
    std::string motivo;  // en español, sin la posición
};

struct Lectura {
    std::vector<Sentencia> sentencias;
    std::optional<Error> error;
};

// Todo el texto de una vez. Con un error no queda ninguna sentencia.
Lectura lee_registro(std::string_view texto);

// Un sitio del texto: el byte (desde 0) y su línea y columna (desde 1).
struct Marca {
    std::uint64_t byte = 0;
    int linea = 1;
    int columna = 1;
};

// El lector en flujo. Pide los bytes a su fuente por bloques y da las
// sentencias de una en una; la memoria no depende del tamaño del texto.
class Lector {
public:
    // Llena `destino` con hasta `n` bytes y dice cuántos; 0 es el final.
    using Fuente = std::function<std::size_t(char* destino, std::size_t n)>;

    // Sobre un texto en memoria, sin copiarlo: debe vivir lo que el lector.
    explicit Lector(std::string_view texto);
    // Sobre una fuente cuyo primer byte está en `desde` (la marca de una
    // sentencia leída antes, para seguir desde ella).
    explicit Lector(Fuente fuente, Marca desde = {});
    Lector(const Lector&) = delete;
    Lector& operator=(const Lector&) = delete;

    // La siguiente sentencia en `s`; false al final del texto o en el primer
    // error, que queda en error() (y después siempre false).
    bool siguiente(Sentencia& s);
    const std::optional<Error>& error() const { return error_; }
    // Dónde empieza la última sentencia dada.
    const Marca& marca() const { return marca_; }

    struct Pieza;

private:
    int mira(std::size_t k);  // el byte k tras el actual, o -1 al final
    bool rellena(std::size_t k);
    void avanza();
    bool salta_blancos();
    void pieza(Pieza& p);
    bool falla(int linea, int columna, std::string motivo);
    bool falla_en(const Pieza& p, std::string motivo);
    bool esperaba(const Pieza& p, const char* que);

    const char* p_ = nullptr;    // el byte actual
    const char* fin_ = nullptr;  // tras el último que hay
    const char* inicio_ = nullptr;
    std::uint64_t base_ = 0;     // el byte del texto que está en inicio_
    int linea_ = 1, columna_ = 1;
    Fuente fuente_;
    std::vector<char> bufer_;
    bool agotada_ = true;
    std::optional<Error> error_;
    Marca marca_;
};

// Los bloques de un registro: cada uno empieza en un cleardevice (incluido);
// lo que haya antes del primero, si algo hay, es el primer bloque.
std::vector<std::span<const Sentencia>> bloques(std::span<const Sentencia> s);

// Los bloques sin guardar las sentencias: da a cada sentencia, en orden, el
// número (desde 1) de su bloque, como los corta bloques().
class ContadorDeBloques {
public:
    std::size_t anade(const Sentencia& s) {
        if (vistas_++ == 0 || s.orden == Orden::ClearDevice) ++bloques_;
        return bloques_;
    }
    std::size_t bloques() const { return bloques_; }

private:
    std::size_t vistas_ = 0, bloques_ = 0;
};

// La sentencia como se escribe en C: "bar(1,2,3,4);".
std::string texto_de(const Sentencia& s);

}  // namespace sentencias
