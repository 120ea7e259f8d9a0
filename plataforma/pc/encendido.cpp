/*
 * Takes a program from its command line to a running emulated PC. The arguments are parsed into an
 * Opciones first, then the working folder is settled, and only then are the script and the sound
 * log opened, since their paths depend on that folder. A script selects the scripted host;
 * otherwise the caller's factory builds the one with a window. Errors travel as strings, empty
 * meaning success, and the start-up turns them into a message on stderr and exit status 2. A
 * folder that cannot be used is the exception: it is kept for the program to ask about, and
 * start-up goes on.
 */
#include "plataforma/pc/encendido.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "plataforma/sistema/cita.h"
#include "plataforma/anfitriones/guion.h"
#include "plataforma/anfitriones/sin_ventana.h"
#include "plataforma/dispositivos/altavoz.h"
#include "plataforma/dispositivos/consola_texto.h"
#include "plataforma/sistema/disco.h"
#include "plataforma/sistema/motivo.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/sistema/instalacion.h"
#include "plataforma/pantalla.h"
#include "plataforma/sistema/version.h"
#include "plataforma/sistema/senales.h"

namespace plataforma {

namespace {

// Runs through std::atexit, so it is reached by returning from main or by std::exit, but not by an
// exit that enciende makes before registering it. The buffers are flushed last, so that whatever
// the earlier steps print also gets out.
void al_terminar() {
    dispositivos::altavoz().termina();
    anfitrion().termina();
    dispositivos::consola().restaura_terminal();
    std::fflush(stdout);
    std::fflush(stderr);
}

// Un guion es texto de personas: uno de más de esto es un error.
constexpr std::size_t GUION_MAXIMO = std::size_t{16} << 20;

// Todo el fichero del guion, o el motivo por el que no se puede leer.
std::string lee_guion_de(const std::string& ruta, std::string& texto) {
    // The outcome is read from motivo alone: while it stays empty, the caller takes texto as good.
    std::string motivo;
    sistema::lee_texto(ruta.c_str(), GUION_MAXIMO, texto, motivo);
    return motivo;
}

}  // namespace

// Stops at the first error and returns its message; options read before it are already stored in
// o, so o is only meant to be used when the result is empty.
std::string lee_opciones(std::span<const std::string_view> args, std::span<const OpcionPropia> propias,
                         Opciones& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        std::string_view valor;
        bool con_igual = false;
        // Only arguments with two dashes are split at '=', so a loose file name such as a=b.png
        // stays whole.
        if (a.starts_with("--")) {
            if (const auto igual = a.find('='); igual != std::string_view::npos) {
                valor = a.substr(igual + 1);
                a = a.substr(0, igual);
                con_igual = true;
            }
        }
        // El valor de las opciones que lo llevan: tras '=' o en el argumento siguiente.
        auto toma = [&](std::string& destino) -> std::string {
            // Moves the loop's own index, so in "--escala 2" the "2" is not parsed again as an
            // argument. The next argument is taken whatever it looks like: "--guion --version"
            // names a script called "--version".
            if (!con_igual) {
                if (i + 1 >= args.size()) return "falta el valor de " + std::string(a);
                valor = args[++i];
            }
            if (valor.empty()) return "el valor de " + std::string(a) + " está vacío";
            destino = std::string(valor);
            return {};
        };
        auto sin_valor = [&](bool& destino) -> std::string {
            if (con_igual) return std::string(a) + " no lleva valor";
            destino = true;
            return {};
        };
        std::string e;
        if (a == "--ayuda" || a == "--help") {
            e = sin_valor(o.ayuda);
        } else if (a == "--version") {
            e = sin_valor(o.version);
        } else if (a == "--pantalla-completa") {
            e = sin_valor(o.pantalla_completa);
        } else if (a == "--sin-raton") {
            e = sin_valor(o.sin_raton);
        } else if (a == "--guion") {
            e = toma(o.guion);
        } else if (a == "--registro-sonido") {
            e = toma(o.registro_sonido);
        } else if (a == "--carpeta") {
            // This option and --carpeta-personal undo each other, so the last one given wins.
            e = toma(o.carpeta);
            o.carpeta_personal = false;
        } else if (a == "--carpeta-personal") {
            e = sin_valor(o.carpeta_personal);
            o.carpeta.clear();
        } else if (a == "--escalado") {
            e = toma(o.escalado);
            // The accented spelling is folded into the plain one here, so later code compares with
            // just two values. The e.empty() tests keep an error from toma from being replaced by
            // a second one.
            if (e.empty() && o.escalado == "nítido") o.escalado = "nitido";
            if (e.empty() && o.escalado != "entero" && o.escalado != "nitido")
                e = "valor no válido para --escalado: " + cita(o.escalado) + " (entero o nitido)";
        } else if (a == "--escala") {
            std::string texto;
            e = toma(texto);
            if (e.empty()) {
                int n = 0;
                // from_chars stops at the first character that is not a digit, hence the check on
                // ptr: "2x" gives n = 2 but leaves ptr at the 'x' and is rejected. Numbers too
                // large for int come back in ec.
                const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), n);
                if (r.ec != std::errc{} || r.ptr != texto.data() + texto.size() || n < 1 || n > ESCALA_MAXIMA)
                    e = "valor no válido para --escala: " + cita(texto) + " (un entero de 1 a " +
                        std::to_string(ESCALA_MAXIMA) + ")";
                else
                    o.escala = n;
            }
        } else {
            // Reached only when no built-in name matched, so a program's option cannot replace a
            // built-in one.
            const OpcionPropia* propia = nullptr;
            for (const OpcionPropia& p : propias)
                if (p.nombre == a) propia = &p;
            if (propia) {
                std::string v;
                e = toma(v);
                // An option with a null valor still consumes its value, which is then dropped.
                if (e.empty() && propia->valor) *propia->valor = v;
            } else if (a.starts_with("-")) {
                e = "opción desconocida " + cita(a) + " (--ayuda da la lista)";
            } else {
                // A nameless entry is a slot for a loose argument, free while its string is empty.
                // With two slots, "a b c" fills them in order and "c" is an error. A slot whose
                // string starts with a default text is not free.
                const OpcionPropia* suelto = nullptr;
                for (const OpcionPropia& p : propias)
                    if (p.nombre.empty() && p.valor && p.valor->empty() && !suelto) suelto = &p;
                if (suelto)
                    *suelto->valor = std::string(a);
                else
                    e = "argumento inesperado " + cita(a) + " (--ayuda da la lista)";
            }
        }
        if (!e.empty()) return e;
    }
    return {};
}

std::string texto_ayuda(std::string_view programa, std::span<const OpcionPropia> propias) {
    std::ostringstream s;
    s << "Uso: " << programa;
    for (const OpcionPropia& p : propias)
        if (p.nombre.empty()) s << ' ' << p.argumento;
    s << " [OPCIONES]\n\nOpciones:\n";
    // Pads the left column to 28: "--version" has 9 characters and gets 19 spaces. An empty left
    // side continues the description above.
    auto linea = [&s](std::string_view izq, std::string_view der) {
        s << "  " << izq;
        for (std::size_t n = izq.size(); n < 28; ++n) s << ' ';
        s << der << '\n';
    };
    linea("--ayuda, --help", "esta ayuda");
    linea("--version", "la versión");
    // The 16 is written by hand, while the parser checks ESCALA_MAXIMA; change them together.
    linea("--escala N", "la ventana a N veces 640x480 (1 a 16; sin ella, la mayor que cabe)");
    linea("--escalado entero|nitido", "píxeles a escala entera, o nítidos llenando el sitio (sin ella,");
    linea("", "nítidos a pantalla completa o si la escala entera deja mucho sin usar)");
    linea("--pantalla-completa", "empieza a pantalla completa");
    linea("--guion FICHERO", "sin ventana, guiado por el guion FICHERO");
    linea("--sin-raton", "como un PC sin controlador de ratón");
    linea("--registro-sonido FICHERO", "una línea \"tono HZ MS\" por cada tono del altavoz");
    linea("--carpeta DIR", "trabaja en DIR (la crea si falta)");
    linea("--carpeta-personal", "trabaja en la carpeta Pintolar de las imágenes del usuario");
    for (const OpcionPropia& p : propias)
        linea(p.nombre.empty() ? std::string(p.argumento) : std::string(p.nombre) + " " + std::string(p.argumento),
              p.ayuda);
    s << "\nTeclas de la ventana:\n";
    linea("Alt+Intro", "pantalla completa o ventana");
    linea("Ctrl+F5", "captura en captura-NNNN.png, en la carpeta actual");
    linea("Ctrl+Z", "pide al programa deshacer");
    linea("Ctrl+Y, Ctrl+Mayús+Z", "pide al programa rehacer");
    s << "\nEstados de salida: 0 fin normal; 1 sin modo gráfico o sin ratón; 2 opción o guion\n"
         "erróneos; 3 guion agotado; 4 captura del guion imposible de escribir; 130 y 143\n"
         "SIGINT y SIGTERM. Los propios de cada programa, en su página de manual.\n";
    return s.str();
}

namespace {

// One string shared by enciende, which writes it, and carpeta_imposible, which reads it; built on
// first use, so it can be asked for before enciende runs.
std::string& error_de_carpeta() {
    static std::string e;
    return e;
}

}  // namespace

const std::string& carpeta_imposible() { return error_de_carpeta(); }

void enciende(int argc, char** argv, OpcionesVentana v, std::span<const OpcionPropia> propias,
              CreaAnfitrion crea_con_pantalla) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // A copy, because v is moved into the factory further down and falla, which refers to this
    // name, can still be called after that.
    const std::string nombre = v.programa;
    auto falla = [&nombre](const std::string& e) {
        std::fprintf(stderr, "%s: %s\n", nombre.c_str(), e.c_str());
        std::exit(2);
    };

    Opciones o;
    if (std::string e = lee_opciones(args, propias, o); !e.empty()) falla(e);
    if (o.ayuda) {
        std::fputs(texto_ayuda(nombre, propias).c_str(), stdout);
        std::exit(0);
    }
    if (o.version) {
        std::printf("%s %.*s\n", nombre.c_str(), static_cast<int>(VERSION.size()), VERSION.data());
        std::exit(0);
    }
    // Antes que nada más: los ficheros de las opciones son de la carpeta de trabajo.
    std::string& sincarpeta = error_de_carpeta();
    // Without either folder option both steps are skipped and the current folder stays.
    if (o.carpeta_personal) sincarpeta = carpeta_personal(o.carpeta);
    if (sincarpeta.empty() && !o.carpeta.empty())
        if (std::string e = entra_en_carpeta(o.carpeta); !e.empty())
            sincarpeta = "no se puede usar la carpeta " + cita(o.carpeta) + ": " + e;
    // Sin carpeta no se crea nada fuera de ella.
    if (!sincarpeta.empty()) o.registro_sonido.clear();

    std::unique_ptr<Anfitrion> elegido;
    if (!o.guion.empty()) {
        std::string texto;
        if (std::string e = lee_guion_de(o.guion, texto); !e.empty())
            falla("no se puede leer el guion " + cita(o.guion) + ": " + e);
        guion::Lectura l = guion::lee_guion(texto);
        if (l.error) falla(legible(o.guion) + ":" + std::to_string(l.error->linea) + ": " + l.error->motivo);
        elegido = crea_anfitrion_guion(std::move(l), o.guion);
    } else {
        v.escala = o.escala;
        // The parser lets only these two words through, so Automatico stands for the option not
        // being given.
        v.escalado = o.escalado == "entero"   ? Escalado::Entero
                     : o.escalado == "nitido" ? Escalado::Nitido
                                              : Escalado::Automatico;
        v.pantalla_completa = o.pantalla_completa;
        elegido = crea_con_pantalla(std::move(v));
    }
    if (!o.registro_sonido.empty()) {
        std::string e;
        if (!dispositivos::altavoz().abre_registro(o.registro_sonido, e))
            falla("no se puede crear el registro de sonido " + cita(o.registro_sonido) + ": " + e);
    }

    // Los dispositivos existen antes de apuntar el final, así siguen vivos
    // cuando se ejecuta.
    dispositivos::raton().pon_instalado(!o.sin_raton);
    // These calls are made just to construct the devices: exit handlers and static destructors run
    // in reverse order of registration, so al_terminar, registered later, runs before they are
    // destroyed.
    dispositivos::teclado();
    dispositivos::consola();
    pantalla();
    pon_anfitrion(std::move(elegido));
    std::atexit(al_terminar);
    senales::instala();
}

}  // namespace plataforma
