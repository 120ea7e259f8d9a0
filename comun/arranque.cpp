// IniciaPC: las opciones propias del programa y la identidad de su ventana
// pasan a la plataforma.
#include "comun/arranque.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comun/aviso.h"
#include "plataforma/pc/encendido.h"
#include "plataforma/sistema/version.h"

namespace {

using plataforma::ID_ESCRITORIO;

// La clase de la ventana: Pintolar es dibujo; los demás programas llevan su
// nombre detrás.
std::string clase_de(std::string_view programa) {
    if (programa == "dibujo") return std::string(ID_ESCRITORIO);
    return std::string(ID_ESCRITORIO) + "." + std::string(programa);
}

}  // namespace

void IniciaPC(int argc, char** argv, const char* programa, const char* titulo,
              std::span<const OpcionPrograma> propias, Avisos avisos) {
    PreparaAvisos();
    std::vector<plataforma::OpcionPropia> p;
    for (const OpcionPrograma& o : propias) p.push_back({o.nombre, o.argumento, o.ayuda, o.valor});
    plataforma::OpcionesVentana v;
    v.programa = programa;
    v.titulo = titulo;
    v.clase = clase_de(programa);
    v.icono = ID_ESCRITORIO;
    plataforma::inicia_pc(argc, argv, std::move(v), p);
    if (const std::string& e = plataforma::carpeta_imposible(); !e.empty()) {
        std::fprintf(stderr, "%s: %s\n", programa, e.c_str());
        if (avisos == Avisos::EnPantalla) {
            std::string primera = e;
            primera[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(primera[0])));
            PantallaDeAviso({primera, "", "Pulse una tecla."}, "", 2);
        }
        std::exit(2);
    }
}
