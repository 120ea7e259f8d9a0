#include "plataforma/dispositivos/consola_texto.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "plataforma/anfitrion.h"
#include "plataforma/cp437.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/fuentes/fuentes.h"
#include "plataforma/pantalla.h"
#include "plataforma/sistema/senales.h"

namespace plataforma::dispositivos {

Consola& consola() {
    static Consola unica;
    return unica;
}

namespace {

// Lo último escrito en la salida estándar acabó una línea (o no hay nada).
bool linea_acabada = true;

void a_salida(std::string_view bytes437) {
    const std::string u = cp437_a_utf8(bytes437);
    std::fwrite(u.data(), 1, u.size(), stdout);
    std::fflush(stdout);
    if (!u.empty()) linea_acabada = u.back() == '\n';
}

// El terminal en modo crudo, para devolverlo a su modo si el programa
// termina en plena lectura (una señal, el final de la ventana). El modo de
// antes se apunta antes de cambiarlo, y el descriptor el último: así un
// manejador de señal que lo lea a medio cambiar nunca deja el terminal crudo.
struct EstadoCrudo {
    volatile sig_atomic_t fd = -1;
    termios antes{};
};
EstadoCrudo crudo_activo;

// Modo crudo del terminal mientras se lee una tecla: sin eco ni Intro.
class Crudo {
public:
    explicit Crudo(int fd) {
        termios antes{};
        if (crudo_activo.fd >= 0 || !isatty(fd) || tcgetattr(fd, &antes) != 0) return;
        termios t = antes;
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        t.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        senales::al_morir(deshaz);
        crudo_activo.antes = antes;
        crudo_activo.fd = fd;
        if (tcsetattr(fd, TCSANOW, &t) != 0) {
            crudo_activo.fd = -1;
            return;
        }
        propio_ = true;
    }
    ~Crudo() {
        if (propio_) deshaz();
    }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;

    // También desde un manejador de señal: sólo tcsetattr.
    static void deshaz() {
        const int fd = crudo_activo.fd;
        if (fd < 0) return;
        tcsetattr(fd, TCSANOW, &crudo_activo.antes);
        crudo_activo.fd = -1;
    }

private:
    bool propio_ = false;
};

// Secuencias de escape de los terminales para las teclas extendidas.
struct Secuencia {
    std::string_view texto;
    std::uint8_t codigo;
};
inline constexpr std::array<Secuencia, 30> SECUENCIAS{{
    {"[A", codigo::ARRIBA},    {"[B", codigo::ABAJO},      {"[C", codigo::DERECHA},
    {"[D", codigo::IZQUIERDA}, {"[H", codigo::INICIO},     {"[F", codigo::FIN},
    {"OA", codigo::ARRIBA},    {"OB", codigo::ABAJO},      {"OC", codigo::DERECHA},
    {"OD", codigo::IZQUIERDA}, {"OH", codigo::INICIO},     {"OF", codigo::FIN},
    {"[1~", codigo::INICIO},   {"[2~", codigo::INSERTAR},  {"[3~", codigo::SUPRIMIR},
    {"[4~", codigo::FIN},      {"[5~", codigo::REPAG},     {"[6~", codigo::AVPAG},
    {"OP", codigo::F1},        {"OQ", codigo::F1 + 1},     {"OR", codigo::F1 + 2},
    {"OS", codigo::F1 + 3},    {"[15~", codigo::F1 + 4},   {"[17~", codigo::F1 + 5},
    {"[18~", codigo::F1 + 6},  {"[19~", codigo::F1 + 7},   {"[20~", codigo::F1 + 8},
    {"[21~", codigo::F1 + 9},  {"[7~", codigo::INICIO},    {"[8~", codigo::FIN},
}};

}  // namespace

void Consola::usa_entrada(int fd) {
    entrada_ = fd;
    acabada_ = false;
    linea_.clear();
}

bool Consola::de_terminal() const { return !grafico_ && !anfitrion().teclado_en_modo_texto(); }

void Consola::restaura_terminal() {
    Crudo::deshaz();
    // En un terminal, el indicador de la orden no queda pegado a lo último
    // que escribió el programa; a una tubería o un fichero van los bytes tal cual.
    if (!linea_acabada && isatty(STDOUT_FILENO)) std::fputc('\n', stdout);
    linea_acabada = true;
    std::fflush(stdout);
}

// --- Salida --------------------------------------------------------------

void Consola::celda(unsigned char c) {
    Pantalla& p = pantalla();
    const auto& g = fuentes::glifo16(c);
    const int x0 = (columna_ - 1) * ANCHO_CELDA, y0 = (fila_ - 1) * ALTO_CELDA;
    for (int f = 0; f < ALTO_CELDA; ++f) {
        std::uint8_t* fila = &p.pixeles[static_cast<std::size_t>((y0 + f) * ANCHO + x0)];
        for (int b = 0; b < ANCHO_CELDA; ++b)
            fila[b] = (g[static_cast<std::size_t>(f)] & (0x80 >> b)) ? COLOR_CONSOLA : 0;
    }
}

void Consola::sube_texto() {
    auto& px = pantalla().pixeles;
    const std::size_t banda = static_cast<std::size_t>(ANCHO * ALTO_CELDA);
    std::copy(px.begin() + static_cast<std::ptrdiff_t>(banda), px.end(), px.begin());
    std::fill(px.end() - static_cast<std::ptrdiff_t>(banda), px.end(), 0);
}

void Consola::nueva_linea() {
    columna_ = 1;
    if (fila_ < FILAS) {
        ++fila_;
    } else {
        sube_texto();
    }
}

void Consola::avanza() {
    if (++columna_ > COLUMNAS) nueva_linea();
}

void Consola::escribe(std::string_view bytes) {
    if (!grafico_) {
        a_salida(bytes);
        return;
    }
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n': nueva_linea(); break;
        case '\r': columna_ = 1; break;
        case '\b':
            if (columna_ > 1) --columna_;
            break;
        case '\a': break;
        case '\t':
            do celda(' '), avanza();
            while ((columna_ - 1) % 8 != 0 && columna_ != 1);
            break;
        default:
            celda(c);
            avanza();
            break;
        }
    }
    pantalla().cambia();
    // Lo escrito en la pantalla no se pierde al cerrarse la ventana.
    a_salida(bytes);
}

void Consola::borra() {
    if (grafico_) {
        pantalla().pixeles.fill(0);
        pantalla().cambia();
        columna_ = fila_ = 1;
        return;
    }
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\x1b[H\x1b[2J", stdout);
        std::fflush(stdout);
    }
    columna_ = fila_ = 1;
}

void Consola::situa(int columna, int fila) {
    columna &= 0xFF;
    if (columna < 1 || columna > COLUMNAS || fila < 1 || fila > FILAS) return;
    columna_ = columna;
    fila_ = fila;
    if (!grafico_ && isatty(STDOUT_FILENO)) {
        std::printf("\x1b[%d;%dH", fila, columna);
        std::fflush(stdout);
    }
}

// --- Entrada ------------------------------------------------------------

bool Consola::lee_entrada(bool esperar) {
    if (acabada_) return false;
    const bool tty = isatty(entrada_);
    Crudo crudo(entrada_);
    if (!esperar && !senales::espera(entrada_, 0)) return true;
    while (esperar && !senales::espera(entrada_, -1)) {
    }
    unsigned char b = 0;
    if (read(entrada_, &b, 1) != 1) {
        acabada_ = true;
        return false;
    }
    if (!tty) {
        // Un byte de la entrada estándar; el fin de línea es Intro.
        teclado().mete(caracter(b == '\n' ? 13 : b));
        return true;
    }
    if (b == 0x1B) {
        // Esc suelto, o el principio de una secuencia de una tecla extendida.
        std::string sec;
        while (sec.size() < 8 && senales::espera(entrada_, 30)) {
            char c = 0;
            if (read(entrada_, &c, 1) != 1) break;
            sec += c;
            if (sec.size() >= 2 && (c == '~' || (c >= 'A' && c <= 'Z'))) break;
        }
        if (sec.empty()) {
            teclado().mete(caracter(27));
            return true;
        }
        for (const Secuencia& s : SECUENCIAS)
            if (s.texto == sec) teclado().mete(extendida(s.codigo));
        return true;
    }
    if (b == 0x7F) b = 8;  // la tecla de retroceso del terminal
    if (b == '\n') b = 13;
    if (b < 0x80) {
        teclado().mete(caracter(b));
        return true;
    }
    // Un carácter UTF-8 de varios bytes.
    std::string u(1, static_cast<char>(b));
    const int resto = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
    for (int i = 0; i < resto && senales::espera(entrada_, 30); ++i) {
        char c = 0;
        if (read(entrada_, &c, 1) != 1) break;
        u += c;
    }
    teclas_de_texto(u, [](Tecla t) { teclado().mete(t); });
    return true;
}

bool Consola::hay_tecla() {
    if (de_terminal()) {
        if (!teclado().hay()) lee_entrada(false);
        return teclado().hay() || acabada_;
    }
    const bool hay = teclado().hay();
    const bool nueva = hay && teclado().llegadas() != vistas_;
    vistas_ = teclado().llegadas();
    consulta_anfitrion(nueva);
    return hay;
}

int Consola::lee_tecla() {
    if (de_terminal()) {
        while (!teclado().hay())
            if (!lee_entrada(true)) return -1;
        return teclado().lee();
    }
    if (!teclado().hay() && !espera_tecla_anfitrion()) return -1;
    const int k = teclado().lee();
    consulta_anfitrion(true);
    return k;
}

char* Consola::lee_linea_terminal(char* destino, std::size_t tam) {
    const bool tty = isatty(entrada_);
    while (linea_.find('\n') == std::string::npos && !acabada_) {
        while (!senales::espera(entrada_, -1)) {
        }
        char bloque[256];
        const ssize_t n = read(entrada_, bloque, sizeof bloque);
        if (n <= 0) {
            acabada_ = true;
            break;
        }
        linea_.append(bloque, static_cast<std::size_t>(n));
    }
    if (linea_.empty()) {
        destino[0] = '\0';
        return nullptr;
    }
    const std::size_t fin = std::min(linea_.find('\n'), linea_.size());
    std::string texto = linea_.substr(0, fin);
    if (tty) {
        // Lo que teclea una persona llega en UTF-8.
        std::string b;
        teclas_de_texto(texto, [&b](Tecla t) { b += static_cast<char>(t.caracter); });
        texto = b;
    }
    const std::size_t cabe = std::min(texto.size(), tam - 1);
    std::memcpy(destino, texto.data(), cabe);
    destino[cabe] = '\0';
    // De un terminal, lo que no cupo se rechazó al teclearlo: la línea se va
    // entera con su Intro. De un fichero o una tubería, queda pendiente hasta
    // la próxima línea o fflush(stdin).
    if (cabe == texto.size() || tty)
        linea_.erase(0, std::min(fin + 1, linea_.size()));
    else
        linea_.erase(0, cabe);
    return destino;
}

char* Consola::lee_linea(char* destino, std::size_t tam) {
    if (!destino || tam == 0) return nullptr;
    if (de_terminal()) return lee_linea_terminal(destino, tam);
    // El eco va a la pantalla; en modo texto (con guion), a la salida.
    const bool grafico = grafico_;
    std::size_t largo = 0;
    destino[0] = '\0';
    for (;;) {
        const int k = lee_tecla();
        if (k < 0) {
            if (largo == 0) return nullptr;
            break;
        }
        if (k == 0) {  // tecla extendida: su código tampoco es texto
            lee_tecla();
            continue;
        }
        if (k == 13) {
            if (grafico) {
                nueva_linea();
                pantalla().cambia();
            } else {
                a_salida("\n");
            }
            break;
        }
        if (k == 8) {
            if (largo == 0) continue;
            --largo;
            if (!grafico) {
                a_salida("\b \b");
                continue;
            }
            if (columna_ > 1) {
                --columna_;
            } else if (fila_ > 1) {
                --fila_;
                columna_ = COLUMNAS;
            }
            celda(' ');
            pantalla().cambia();
            continue;
        }
        if (k < 0x20 || k == 0x7F) continue;
        if (largo + 1 >= tam) continue;  // no cabe: se rechaza al teclearla
        const char c = static_cast<char>(k);
        destino[largo++] = c;
        if (!grafico) {
            a_salida(std::string_view(&c, 1));
            continue;
        }
        celda(static_cast<unsigned char>(k));
        avanza();
        pantalla().cambia();
    }
    destino[largo] = '\0';
    return destino;
}

}  // namespace plataforma::dispositivos
