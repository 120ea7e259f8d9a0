// fondo: el dibujo de un registro de sentencias, en la ventana, en un PNG o
// como un programa en C++ que lo dibuja con la biblioteca de Pintolar.
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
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
std::vector<Sentencia> sentencias;  // todo el registro

// ---------------------------------------------------------------- Servicios

[[noreturn]] void Falla(int estado, const std::string& mensaje) {
    std::fprintf(stderr, "fondo: %s\n", mensaje.c_str());
    std::exit(estado);
}

std::string Cita(const std::string& s) { return "«" + nombre_legible(s.c_str()) + "»"; }

// El número de bloque pedido, de 1 a `cuantos`; sin --bloque, el último.
std::size_t EligeBloque(std::size_t cuantos) {
    if (bloque.empty()) return cuantos;
    unsigned long n = 0;
    const auto r = std::from_chars(bloque.data(), bloque.data() + bloque.size(), n);
    if (r.ec != std::errc{} || r.ptr != bloque.data() + bloque.size() || n < 1)
        Falla(SALIDA_MAL_USO, "valor no válido para --bloque: " + Cita(bloque) + " (un entero desde 1)");
    if (n > cuantos)
        Falla(SALIDA_MAL_USO, "el registro " + Cita(fichero) + " tiene " + std::to_string(cuantos) +
                                  (cuantos == 1 ? " dibujo" : " dibujos") + "; no hay dibujo " + bloque);
    return n;
}

// Texto de C de una cadena: comillas y barras escapadas, lo raro en '_'.
std::string LiteralC(const std::string& s) {
    std::string t;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || b < 0x20 || b >= 0x7f)
            t += '_';
        else
            t += c;
    }
    return t;
}

// El nombre del programa para su ayuda: el de SALIDA sin carpeta ni extensión.
std::string NombreDePrograma(const std::string& ruta) {
    std::string n = ruta.substr(ruta.find_last_of('/') == std::string::npos ? 0 : ruta.find_last_of('/') + 1);
    if (const auto punto = n.find_last_of('.'); punto != std::string::npos && punto > 0) n.resize(punto);
    return n.empty() ? "fondo" : LiteralC(n);
}

std::string TextoDePrograma(std::span<const Sentencia> dibujo, std::size_t numero) {
    const std::string nombre = NombreDePrograma(programa);
    std::string t;
    t += "// Fondo dibujado con Pintolar: dibujo " + std::to_string(numero) + " de " + LiteralC(fichero) + ".\n";
    t += "// Se compila con: g++ " + LiteralC(programa.substr(programa.find_last_of('/') + 1)) +
         " $(pkg-config --cflags --libs pintolar)\n";
    t += "#include <pintolar/arranque.h>\n#include <pintolar/consola.h>\n#include <pintolar/graficos.h>\n"
         "#include <pintolar/mgrafico.h>\n\n";
    t += "int main(int argc, char** argv) {\n";
    t += "\tIniciaPC(argc, argv, \"" + nombre + "\", \"" + nombre + "\");\n";
    t += "\tIniModoGrafico();\n";
    for (const Sentencia& s : dibujo) t += "\t" + ::sentencias::texto_de(s) + "\n";
    t += "\tgetch();\n\tclosegraph();\n\treturn 0;\n}\n";
    return t;
}

// La ventana con el dibujo hasta una tecla o una pulsación.
void Muestra(std::span<const Sentencia> dibujo) {
    const int raton = IniciaRaton();
    IniModoGrafico();
    ReproduceSentencias(dibujo);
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
    std::string error;
    if (!LeeRegistro(fondo::fichero.c_str(), false, fondo::sentencias, error))
        fondo::Falla(fondo::SALIDA_MAL_USO, error);
    const auto dibujos = ::sentencias::bloques(fondo::sentencias);
    const std::size_t numero = fondo::EligeBloque(dibujos.size());
    const std::span<const Sentencia> dibujo = numero == 0 ? std::span<const Sentencia>{} : dibujos[numero - 1];
    if (fondo::png.empty() && fondo::programa.empty()) {
        fondo::Muestra(dibujo);
        return 0;
    }
    if (!fondo::programa.empty()) {
        // Como las capturas: nunca queda un programa a medias con el nombre pedido.
        const std::string texto = fondo::TextoDePrograma(dibujo, numero);
        error = sustituye_fichero(fondo::programa.c_str(), texto.data(), texto.size());
        if (!error.empty())
            fondo::Falla(fondo::SALIDA_NO_ESCRITO,
                         "no se pudo escribir el programa " + fondo::Cita(fondo::programa) + ": " + error);
    }
    if (!fondo::png.empty()) {
        // Sin modo gráfico no se abre ventana: se dibuja en la memoria de la
        // pantalla, con el estado de dibujo de partida (el de initgraph).
        ReproduceSentencias(dibujo);
        if (!EscribePantallaPNG(fondo::png.c_str(), error))
            fondo::Falla(fondo::SALIDA_NO_ESCRITO, error);
    }
    return 0;
}
