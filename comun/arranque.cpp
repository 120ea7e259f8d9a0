// IniciaPC: las opciones propias del programa pasan al lector de la plataforma.
#include "arranque.h"

#include <vector>

#include "plataforma/arranque.h"

void IniciaPC(int argc, char** argv, const char* programa, const char* titulo,
              std::span<const OpcionPrograma> propias) {
    std::vector<plataforma::OpcionPropia> p;
    for (const OpcionPrograma& o : propias) p.push_back({o.nombre, o.argumento, o.ayuda, o.valor});
    plataforma::inicia_pc(argc, argv, programa, titulo, p);
}
