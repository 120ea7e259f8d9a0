// Ctrl+F5, en la ventana y en un guion: la pantalla, sin el puntero ni los
// avisos, en el primer captura-NNNN.png libre de la carpeta de trabajo.
#pragma once

#include <filesystem>
#include <string>

#include "plataforma/pantalla.h"

namespace plataforma {

struct ResultadoCaptura {
    bool guardada = false;
    std::string aviso;  // lo que se le dice a la persona, en UTF-8
};

// Nunca sustituye ni atraviesa lo que ya lleve el nombre, aunque sea un
// enlace que cuelga o algo que otra ventana cree mientras tanto: ese número
// se salta. El aviso sólo nombra un fichero que se escribió entero.
ResultadoCaptura guarda_captura(const Pantalla& p, const std::filesystem::path& carpeta = ".");

}  // namespace plataforma
