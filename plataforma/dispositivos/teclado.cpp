/*
 * Turns host keys into the codes that getch reads and keeps them in a ring until the program takes
 * them. A physical key is first checked by tecla_anfitrion, since combinations reserved for the
 * host must not become program keys; tecla_fisica then translates the rest by ranges of USB
 * usages. Script names go through separate tables to the same kinds of value. Translation only
 * returns a key, and the caller has to pass it to mete.
 */
#include "plataforma/dispositivos/teclado.h"

#include <string_view>

namespace plataforma::dispositivos {

Teclado& teclado() {
    static Teclado unico;
    return unico;
}

bool Teclado::mete(Tecla t) {
    if (cuantas_ == CAPACIDAD) return false;
    // The free slot lies cuantas_ places after the oldest key, modulo the capacity: with primera_
    // 15 and cuantas_ 2 it is slot 1.
    anillo_[(primera_ + cuantas_) % CAPACIDAD] = t;
    ++cuantas_;
    ++llegadas_;
    return true;
}

int Teclado::lee() {
    if (cuantas_ == 0) return -1;
    const Tecla t = anillo_[primera_];
    // An extended key takes two reads. The first returns 0 and leaves the key in place; the second
    // returns its code and removes it. For the up arrow that is 0, then 72.
    if (t.caracter == 0 && !media_) {
        media_ = true;
        return 0;
    }
    media_ = false;
    primera_ = (primera_ + 1) % CAPACIDAD;
    --cuantas_;
    return t.caracter != 0 ? t.caracter : t.exploracion;
}

void Teclado::vacia() {
    cuantas_ = 0;
    // Without this, an extended key arriving after the buffer was emptied halfway through another
    // would lose its leading 0.
    media_ = false;
}

namespace {

// Usos del teclado USB (página 7) de las teclas que interesan.
namespace uso {
inline constexpr int A = 4, Y = 28, Z = 29;
inline constexpr int INTRO = 40, ESCAPE = 41, RETROCESO = 42, TABULADOR = 43;
inline constexpr int F1 = 58, F5 = 62, F10 = 67, F11 = 68, F12 = 69;
inline constexpr int INSERTAR = 73, SUPRIMIR = 76, ARRIBA = 82;
inline constexpr int NUM_INTRO = 88, NUM_1 = 89, NUM_PUNTO = 99;
}  // namespace uso

// Teclas de navegación, desde Insertar (73) hasta la flecha arriba (82).
inline constexpr std::array<std::uint8_t, 10> NAVEGACION{
    codigo::INSERTAR, codigo::INICIO, codigo::REPAG,     codigo::SUPRIMIR, codigo::FIN,
    codigo::AVPAG,    codigo::DERECHA, codigo::IZQUIERDA, codigo::ABAJO,    codigo::ARRIBA,
};
// Catches a missing or extra entry, but not two swapped ones: the table is indexed by usage minus
// 73, so its order must follow the USB numbering.
static_assert(NAVEGACION.size() == uso::ARRIBA - uso::INSERTAR + 1);

// Teclado numérico sin Bloq Num, desde el 1 (89) hasta el punto (99); 0 no da nada.
inline constexpr std::array<std::uint8_t, 11> NUMERICO{
    codigo::FIN,     codigo::ABAJO,  codigo::AVPAG, codigo::IZQUIERDA, 0,
    codigo::DERECHA, codigo::INICIO, codigo::ARRIBA, codigo::REPAG,    codigo::INSERTAR,
    codigo::SUPRIMIR,
};
static_assert(NUMERICO.size() == uso::NUM_PUNTO - uso::NUM_1 + 1);

struct Nombre {
    std::string_view nombre;
    Tecla tecla;
};
inline constexpr std::array<Nombre, 25> NOMBRES{{
    {"intro", caracter(13)},
    {"escape", caracter(27)},
    {"retroceso", caracter(8)},
    {"tabulador", caracter(9)},
    {"espacio", caracter(' ')},
    {"arriba", extendida(codigo::ARRIBA)},
    {"abajo", extendida(codigo::ABAJO)},
    {"izquierda", extendida(codigo::IZQUIERDA)},
    {"derecha", extendida(codigo::DERECHA)},
    {"inicio", extendida(codigo::INICIO)},
    {"fin", extendida(codigo::FIN)},
    {"repag", extendida(codigo::REPAG)},
    {"avpag", extendida(codigo::AVPAG)},
    {"insertar", extendida(codigo::INSERTAR)},
    {"suprimir", extendida(codigo::SUPRIMIR)},
    {"f1", extendida(codigo::F1)},
    {"f2", extendida(codigo::F1 + 1)},
    {"f3", extendida(codigo::F1 + 2)},
    {"f4", extendida(codigo::F1 + 3)},
    {"f5", extendida(codigo::F1 + 4)},
    {"f6", extendida(codigo::F1 + 5)},
    {"f7", extendida(codigo::F1 + 6)},
    {"f8", extendida(codigo::F1 + 7)},
    {"f9", extendida(codigo::F1 + 8)},
    {"f10", extendida(codigo::F1 + 9)},
}};

struct NombreAnfitrion {
    std::string_view nombre;
    TeclaAnfitrion tecla;
};
inline constexpr std::array<NombreAnfitrion, 5> NOMBRES_ANFITRION{{
    {"ctrl+z", TeclaAnfitrion::Deshacer},
    {"ctrl+y", TeclaAnfitrion::Rehacer},
    {"ctrl+mayus+z", TeclaAnfitrion::Rehacer},
    {"ctrl+f5", TeclaAnfitrion::Captura},
    {"alt+intro", TeclaAnfitrion::PantallaCompleta},
}};

}  // namespace

// Ctrl con Alt puede ser AltGr, que escribe texto: ni deshace ni rehace.
std::optional<TeclaAnfitrion> tecla_anfitrion(int u, Modificadores m) {
    // Tested before Ctrl is considered, so Ctrl+Alt+Intro also gives full screen.
    if (m.alt && (u == uso::INTRO || u == uso::NUM_INTRO)) return TeclaAnfitrion::PantallaCompleta;
    if (m.ctrl && u == uso::F5) return TeclaAnfitrion::Captura;
    if (!m.ctrl || m.alt) return std::nullopt;
    if (u == uso::Z) return m.mayus ? TeclaAnfitrion::Rehacer : TeclaAnfitrion::Deshacer;
    if (u == uso::Y) return TeclaAnfitrion::Rehacer;
    return std::nullopt;
}

// The comparison is exact, so "Ctrl+Z" with capitals finds nothing.
std::optional<TeclaAnfitrion> tecla_anfitrion_por_nombre(std::string_view nombre) {
    for (const NombreAnfitrion& n : NOMBRES_ANFITRION)
        if (n.nombre == nombre) return n.tecla;
    return std::nullopt;
}

std::optional<Tecla> tecla_fisica(int u, Modificadores m) {
    // Has to come first: otherwise Ctrl+Z would fall into the letter range below and reach the
    // program as character 26.
    if (tecla_anfitrion(u, m)) return std::nullopt;
    // Ctrl+C has usage 6, so 6 - 4 + 1 gives character 3. A letter without Ctrl gives nothing here
    // because it arrives as written text.
    if (u >= uso::A && u <= uso::Z) {
        // Ctrl+letra da 1..26; con Alt puede ser AltGr, que escribe texto.
        if (m.ctrl && !m.alt) return caracter(static_cast<std::uint8_t>(u - uso::A + 1));
        return std::nullopt;
    }
    switch (u) {
    case uso::INTRO:
    case uso::NUM_INTRO: return caracter(13);
    case uso::ESCAPE: return caracter(27);
    case uso::RETROCESO: return caracter(8);
    case uso::TABULADOR: return caracter(9);
    case uso::F11: return extendida(codigo::F11);
    case uso::F12: return extendida(codigo::F12);
    default: break;
    }
    // F1 to F10 have consecutive codes: F3, usage 60, gives 59 + 2 = 61. F11 and F12 break the
    // sequence and are handled in the switch.
    if (u >= uso::F1 && u <= uso::F10) return extendida(static_cast<std::uint8_t>(codigo::F1 + (u - uso::F1)));
    // Usage 80 picks index 7, the left arrow.
    if (u >= uso::INSERTAR && u <= uso::ARRIBA)
        return extendida(NAVEGACION[static_cast<std::size_t>(u - uso::INSERTAR)]);
    if (u >= uso::NUM_1 && u <= uso::NUM_PUNTO) {
        // Con Bloq Num las cifras llegan como texto.
        if (m.bloq_num) return std::nullopt;
        const std::uint8_t c = NUMERICO[static_cast<std::size_t>(u - uso::NUM_1)];
        // The central 5, usage 93, has index 4 and no navigation code. Passing its 0 on would make
        // an extended key whose code is also 0.
        if (c == 0) return std::nullopt;
        return extendida(c);
    }
    return std::nullopt;
}

// Yields the same Tecla values as tecla_fisica, so a scripted key reads like a pressed one: "f10"
// gives code 68.
std::optional<Tecla> tecla_por_nombre(std::string_view nombre) {
    for (const Nombre& n : NOMBRES)
        if (n.nombre == nombre) return n.tecla;
    return std::nullopt;
}

}  // namespace plataforma::dispositivos
