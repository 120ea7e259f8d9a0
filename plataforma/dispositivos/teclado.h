// Teclado del PC emulado: el búfer de teclas y la traducción de lo que da el
// anfitrión (teclas físicas y texto escrito) a los códigos que lee getch.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plataforma::dispositivos {

// Una tecla del búfer: un carácter de la página 437, o, con caracter 0, una
// tecla extendida que getch entrega como 0 y después su código de exploración.
struct Tecla {
    std::uint8_t caracter = 0;
    std::uint8_t exploracion = 0;
    friend bool operator==(const Tecla&, const Tecla&) = default;
};

constexpr Tecla caracter(std::uint8_t c) { return {c, 0}; }
constexpr Tecla extendida(std::uint8_t codigo) { return {0, codigo}; }

// Códigos de exploración de las teclas extendidas.
namespace codigo {
inline constexpr std::uint8_t ARRIBA = 72, ABAJO = 80, IZQUIERDA = 75, DERECHA = 77;
inline constexpr std::uint8_t INICIO = 71, FIN = 79, REPAG = 73, AVPAG = 81;
inline constexpr std::uint8_t INSERTAR = 82, SUPRIMIR = 83;
inline constexpr std::uint8_t F1 = 59, F11 = 133, F12 = 134;
}  // namespace codigo

class Teclado {
public:
    static constexpr std::size_t CAPACIDAD = 16;

    // Mete una tecla al final; si no cabe se pierde y devuelve false.
    bool mete(Tecla t);
    bool hay() const { return cuantas_ > 0; }
    std::size_t cuantas() const { return cuantas_; }
    // getch: el carácter, o 0 y en la lectura siguiente el código de
    // exploración; -1 si está vacío.
    int lee();
    void vacia();
    // Cuántas teclas han entrado desde el principio (para saber si hay algo nuevo).
    std::uint64_t llegadas() const { return llegadas_; }

private:
    std::array<Tecla, CAPACIDAD> anillo_{};
    std::size_t primera_ = 0, cuantas_ = 0;
    bool media_ = false;  // ya se dio el 0 de la primera, falta su código
    std::uint64_t llegadas_ = 0;
};

Teclado& teclado();

// Estado de las teclas modificadoras del anfitrión.
struct Modificadores {
    bool ctrl = false;
    bool alt = false;
    bool bloq_num = false;
    bool mayus = false;
};

// Teclas que toma el anfitrión, sea cual sea: nunca llegan al programa como
// teclas. La captura y la pantalla completa las atiende el anfitrión mismo;
// deshacer y rehacer pasan al programa como peticiones (peticiones.h).
enum class TeclaAnfitrion : std::uint8_t {
    Deshacer,          // Ctrl+Z
    Rehacer,           // Ctrl+Y, Ctrl+Mayús+Z
    Captura,           // Ctrl+F5
    PantallaCompleta,  // Alt+Intro
};

// La tecla del anfitrión que es esa tecla física con esos modificadores, o
// nada. Quien traduce teclas de fuera la mira antes que tecla_fisica.
std::optional<TeclaAnfitrion> tecla_anfitrion(int uso, Modificadores m);
// Si una tecla del anfitrión sostenida se repite: deshacer y rehacer sí, como
// en cualquier programa de dibujo; la captura y la pantalla completa, no.
constexpr bool se_repite(TeclaAnfitrion t) { return t == TeclaAnfitrion::Deshacer || t == TeclaAnfitrion::Rehacer; }
// Nombre de una tecla del anfitrión en los guiones (ctrl+z...), o nada.
std::optional<TeclaAnfitrion> tecla_anfitrion_por_nombre(std::string_view nombre);

// Tecla física pulsada (o repetida) en el anfitrión, por su uso del teclado
// USB (el mismo número que los códigos físicos de SDL). Sólo las teclas que no
// escriben texto dan algo aquí: los caracteres llegan por teclas_de_texto.
// Las teclas del anfitrión no dan nada.
std::optional<Tecla> tecla_fisica(int uso, Modificadores m);

// Texto escrito en el anfitrión (UTF-8, ya compuesto con las teclas muertas):
// llama a `f` con cada carácter que la página 437 tiene; los demás se pierden.
template <class F>
void teclas_de_texto(std::string_view utf8, F&& f);

// Nombre de tecla de los guiones (intro, escape, f1...), o nada.
std::optional<Tecla> tecla_por_nombre(std::string_view nombre);

}  // namespace plataforma::dispositivos

#include "plataforma/cp437.h"

template <class F>
void plataforma::dispositivos::teclas_de_texto(std::string_view utf8, F&& f) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int b = unicode_a_cp437(lee_utf8(utf8, i));
        // Los de control no se escriben: llegan como teclas físicas.
        if (b >= 0x20 && b != 0x7F) f(caracter(static_cast<std::uint8_t>(b)));
    }
}
