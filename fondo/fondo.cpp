// fondo: el dibujo de un registro de sentencias, en la ventana, en un PNG o
// como un programa en C++ que lo dibuja con la biblioteca de Pintolar.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comun/arranque.h"
#include "comun/consola.h"
#include "comun/ficheros.h"
#include "comun/graficos.h"
#include "comun/mgrafico.h"
#include "comun/mouse.h"
#include "comun/registro.h"

namespace fondo {

// ---------------------------------------------------------------- Datos

// Estados de salida que no da el arranque.
constexpr int SALIDA_MAL_USO = 2;
constexpr int SALIDA_NO_ESCRITO = 4;

std::string fichero;    // el registro
std::string png;        // --png SALIDA; vacío si no se pidió
std::string programa;   // --programa SALIDA; vacío si no se pidió
std::string bloque;     // --bloque N tal como se dio; vacío: el último
std::size_t numero = 0;  // el dibujo elegido, desde 1; 0 si el registro no tiene ninguno
Marca inicio;            // dónde empieza en el registro

// ---------------------------------------------------------------- Servicios

[[noreturn]] void Falla(int estado, const std::string& mensaje) {
    std::fprintf(stderr, "fondo: %s\n", mensaje.c_str());
    std::exit(estado);
}

std::string Cita(const std::string& s) { return "«" + nombre_legible(s.c_str()) + "»"; }

// El número de --bloque, desde 1; sin --bloque, 0 (el último).
std::size_t BloquePedido() {
    if (bloque.empty()) return 0;
    unsigned long n = 0;
    const auto r = std::from_chars(bloque.data(), bloque.data() + bloque.size(), n);
    if (r.ec != std::errc{} || r.ptr != bloque.data() + bloque.size() || n < 1)
        Falla(SALIDA_MAL_USO, "valor no válido para --bloque: " + Cita(bloque) + " (un entero desde 1)");
    return n;
}

// Una primera lectura del registro entero, en flujo: lo comprueba, cuenta
// sus dibujos y apunta dónde empieza el pedido (sin --bloque, el último).
void BuscaDibujo() {
    const std::size_t pedido = BloquePedido();
    sentencias::ContadorDeBloques contador;
    Marca ultimo, elegido;
    std::string error;
    const bool bien = Recorrido::Bien == RecorreRegistro(
        fichero.c_str(), false,
        [&](const Sentencia& s, const Marca& m) {
            const std::size_t antes = contador.bloques();
            if (contador.anade(s) != antes) {
                ultimo = m;
                if (contador.bloques() == pedido) elegido = m;
            }
            return true;
        },
        error);
    if (!bien) Falla(SALIDA_MAL_USO, error);
    const std::size_t cuantos = contador.bloques();
    if (pedido > cuantos)
        Falla(SALIDA_MAL_USO, "el registro " + Cita(fichero) + " tiene " + std::to_string(cuantos) +
                                  (cuantos == 1 ? " dibujo" : " dibujos") + "; no hay dibujo " + bloque);
    numero = pedido == 0 ? cuantos : pedido;
    inicio = pedido == 0 ? ultimo : elegido;
}

// Las sentencias del dibujo elegido, leídas otra vez en flujo desde su
// principio hasta el cleardevice del siguiente. Si el registro ya no se puede
// leer, false y el motivo en `error`.
bool RecorreDibujo(const std::function<void(const Sentencia&)>& cada, std::string& error) {
    if (numero == 0) return true;
    bool primera = true;
    return Recorrido::Bien == RecorreRegistro(
        fichero.c_str(), false,
        [&](const Sentencia& s, const Marca&) {
            if (!primera && s.orden == sentencias::Orden::ClearDevice) return false;
            primera = false;
            cada(s);
            return true;
        },
        error, inicio);
}

// El dibujo elegido en la pantalla, desde el estado de dibujo de initgraph.
void DibujaDibujo() {
    EmpiezaReproduccion();
    if (std::string error; !RecorreDibujo(ReproduceSentencia, error)) Falla(SALIDA_MAL_USO, error);
    TerminaReproduccion();
}

// ---------------------------------------------------------------- El programa

// Más sentencias que estas en una sola función hacen que g++ necesite varios
// kilobytes por sentencia: los registros grandes van en partes de este tamaño.
constexpr std::size_t SENTENCIAS_POR_PARTE = 1000;

// Cuántos bytes forman, desde s[i], un carácter UTF-8 bien escrito que se
// puede poner en el texto de un programa; 0 si no lo es. Quedan fuera los
// controles (C0, DEL y C1) y los de dirección del texto, que g++ rechaza con
// -Wall (-Wbidi-chars) y que harían leer el programa distinto de como es.
std::size_t CaracterAdmitido(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return b >= 0x20 && b != 0x7f ? 1 : 0;
    const std::size_t n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    char32_t c = b & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto m = static_cast<unsigned char>(s[i + k]);
        if ((m >> 6) != 0x2) return 0;
        c = (c << 6) | (m & 0x3f);
    }
    // Ni escrito con más bytes de los que lleva, ni fuera de Unicode.
    constexpr std::array<char32_t, 4> MINIMOS{0, 0x80, 0x800, 0x10000};
    if (c < MINIMOS[n - 1] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    if (c <= 0x9F || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069))
        return 0;
    return n;
}

// El texto para un comentario: lo que no es un carácter admitido, en '_'.
std::string Comentario(std::string_view s) {
    std::string t;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = CaracterAdmitido(s, i);
        if (n == 0) {
            t += '_';
            ++i;
        } else {
            t.append(s.substr(i, n));
            i += n;
        }
    }
    return t;
}

// El contenido de una cadena de C. Nunca quedan dos '?' seguidos: "??=" y
// los demás trigrafos harían fallar g++ -Wall -Werror.
std::string LiteralC(std::string_view s) {
    std::string t;
    for (const char c : s) {
        if (c == '"' || c == '\\' || (c == '?' && !t.empty() && t.back() == '?')) t += '\\';
        t += c;
    }
    return t;
}

// La palabra de un shell POSIX que da exactamente `s`, tal cual si no lleva
// nada que el shell interprete; si no, entre comillas simples. Un nombre que
// empieza por '-' lleva "./" delante para que g++ no lo tome por una opción.
std::string CitaShell(std::string s) {
    if (s.starts_with('-')) s = "./" + s;
    const auto llano = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("._+-/,=:@%").find(c) != std::string_view::npos;
    };
    if (!s.empty() && std::all_of(s.begin(), s.end(), llano)) return s;
    std::string t = "'";
    for (const char c : s) t += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return t + "'";
}

// El fichero en la línea de g++. Por la extensión sabe g++ qué es cada
// fichero: uno sin la de un fuente de C++ (sin ninguna, ".txt", ".h") lo
// enlazaría o lo precompilaría; -x c++ dice que es un fuente.
std::string FuenteParaGxx(const std::string& nombre) {
    constexpr std::array<std::string_view, 8> EXTENSIONES{".cpp", ".cc", ".cxx", ".c++", ".cp", ".CPP", ".C", ".c"};
    for (const std::string_view e : EXTENSIONES)
        if (nombre.size() > e.size() && nombre.ends_with(e)) return CitaShell(nombre);
    return "-x c++ " + CitaShell(nombre) + " -x none";
}

// El nombre del fichero de SALIDA, sin carpeta: va en el programa.
std::string NombreDeSalida() { return programa.substr(programa.find_last_of('/') + 1); }

// "" si el nombre de SALIDA se puede poner en el programa; si no, el motivo.
std::string MiraNombreDeSalida() {
    const std::string n = NombreDeSalida();
    for (std::size_t i = 0; i < n.size();) {
        const std::size_t k = CaracterAdmitido(n, i);
        if (k == 0)
            return "el nombre del programa " + Cita(programa) + " lleva caracteres de control o bytes que no son UTF-8";
        i += k;
    }
    return {};
}

// El nombre del programa para sus mensajes: el de SALIDA sin la extensión.
std::string NombreDePrograma() {
    std::string n = NombreDeSalida();
    if (const auto punto = n.find_last_of('.'); punto != std::string::npos && punto > 0) n.resize(punto);
    return n.empty() ? "fondo" : n;
}

// Escribe el programa en `pon` mientras lee otra vez el dibujo: la memoria no
// crece con el registro. Uno pequeño va entero en main; uno grande, en partes
// que main llama en orden. Si el registro ya no se puede leer, false y el
// motivo en `error`.
bool EscribePrograma(const PonBytes& pon, std::string& error) {
    const std::string nombre = LiteralC(NombreDePrograma());
    pon("// Fondo dibujado con Pintolar: dibujo " + std::to_string(numero) + " de " + Comentario(fichero) + ".\n");
    pon("// Se compila con: g++ " + FuenteParaGxx(NombreDeSalida()) + " $(pkg-config --cflags --libs pintolar)\n");
    pon("#include <pintolar/arranque.h>\n#include <pintolar/consola.h>\n#include <pintolar/graficos.h>\n"
        "#include <pintolar/mgrafico.h>\n\n");
    // Sólo al llegar la sentencia SENTENCIAS_POR_PARTE + 1 se sabe que hay partes.
    std::vector<Sentencia> parte;
    parte.reserve(SENTENCIAS_POR_PARTE);
    std::size_t partes = 0;
    const auto cierra_parte = [&] {
        std::string t;
        if (partes == 0)
            t += "// Las sentencias van de " + std::to_string(SENTENCIAS_POR_PARTE) + " en " +
                 std::to_string(SENTENCIAS_POR_PARTE) + ", en orden: una función enorme agota al compilador.\n";
        t += "static void DibujaParte" + std::to_string(++partes) + "() {\n";
        for (const Sentencia& s : parte) t += "\t" + ::sentencias::texto_de(s) + "\n";
        t += "}\n\n";
        pon(t);
        parte.clear();
    };
    const bool bien = RecorreDibujo(
        [&](const Sentencia& s) {
            if (parte.size() == SENTENCIAS_POR_PARTE) cierra_parte();
            parte.push_back(s);
        },
        error);
    if (!bien) return false;
    if (partes > 0) cierra_parte();
    std::string t = "int main(int argc, char** argv) {\n";
    t += "\tIniciaPC(argc, argv, \"" + nombre + "\", \"" + nombre + "\");\n";
    t += "\tIniModoGrafico();\n";
    for (std::size_t p = 1; p <= partes; ++p) t += "\tDibujaParte" + std::to_string(p) + "();\n";
    for (const Sentencia& s : parte) t += "\t" + ::sentencias::texto_de(s) + "\n";
    t += "\tgetch();\n\tclosegraph();\n\treturn 0;\n}\n";
    pon(t);
    return true;
}

// La ventana con el dibujo hasta una tecla o una pulsación.
void Muestra() {
    const int raton = IniciaRaton();
    IniModoGrafico();
    DibujaDibujo();
    for (;;) {
        if (kbhit() != 0) {
            if (getch() == 0) getch();
            break;
        }
        if (raton != 0 && (BotonPulsado(0) != 0 || BotonPulsado(1) != 0)) break;
    }
    closegraph();
}

}  // namespace fondo

int main(int argc, char** argv) {
    const std::array<OpcionPrograma, 4> opciones{{
        {"", "FICHERO", "el registro de sentencias que escribe dibujo", &fondo::fichero},
        {"--bloque", "N", "el dibujo N del registro (desde 1; sin ella, el último)", &fondo::bloque},
        {"--png", "SALIDA", "sin ventana: el dibujo en SALIDA, PNG indexado (estado 4 si no se puede)",
         &fondo::png},
        {"--programa", "SALIDA", "sin ventana: en SALIDA un programa en C++ que lo dibuja", &fondo::programa},
    }};
    IniciaPC(argc, argv, "fondo", "fondo", opciones);
    if (fondo::fichero.empty()) fondo::Falla(fondo::SALIDA_MAL_USO, "falta el FICHERO del registro (--ayuda da el uso)");
    for (const std::string* salida : {&fondo::png, &fondo::programa}) {
        std::error_code ec;
        if (!salida->empty() && std::filesystem::equivalent(*salida, fondo::fichero, ec))
            fondo::Falla(fondo::SALIDA_MAL_USO, "la salida " + fondo::Cita(*salida) + " es el propio registro");
    }
    if (!fondo::programa.empty())
        if (const std::string e = fondo::MiraNombreDeSalida(); !e.empty()) fondo::Falla(fondo::SALIDA_MAL_USO, e);
    fondo::BuscaDibujo();
    if (fondo::png.empty() && fondo::programa.empty()) {
        fondo::Muestra();
        return 0;
    }
    // Primero el dibujo y después las salidas; el programa se escribe en su
    // temporal mientras se lee el registro otra vez. Una señal de fin que
    // llega antes de que estén en su sitio no deja ninguna.
    // Sin modo gráfico no se abre ventana: se dibuja en la memoria de la
    // pantalla, con el estado de dibujo de partida (el de initgraph).
    if (!fondo::png.empty()) fondo::DibujaDibujo();
    std::string error;
    if (!fondo::programa.empty()) {
        // Como las capturas: nunca queda un programa a medias con el nombre pedido.
        std::string lectura;
        error = sustituye_fichero(fondo::programa.c_str(),
                                  [&lectura](const PonBytes& pon) { return fondo::EscribePrograma(pon, lectura); });
        if (!lectura.empty()) fondo::Falla(fondo::SALIDA_MAL_USO, lectura);
        if (!error.empty())
            fondo::Falla(fondo::SALIDA_NO_ESCRITO,
                         "no se pudo escribir el programa " + fondo::Cita(fondo::programa) + ": " + error);
    }
    if (!fondo::png.empty() && !EscribePantallaPNG(fondo::png.c_str(), error))
        fondo::Falla(fondo::SALIDA_NO_ESCRITO, error);
    return 0;
}
