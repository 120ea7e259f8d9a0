// IniciaPC: las opciones propias del programa y la identidad de su ventana
// pasan a la plataforma.
#include "comun/arranque.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
              std::span<const OpcionPrograma> propias) {
    std::vector<plataforma::OpcionPropia> p;
    for (const OpcionPrograma& o : propias) p.push_back({o.nombre, o.argumento, o.ayuda, o.valor});
    plataforma::OpcionesVentana v;
    v.programa = programa;
    v.titulo = titulo;
    v.clase = clase_de(programa);
    v.icono = ID_ESCRITORIO;
    plataforma::inicia_pc(argc, argv, std::move(v), p);
}
