// Las capturas donde no hay libpng (la página web): el PNG propio, con las
// mismas garantías que png.cpp. CMake compila éste o aquél.
#include <cerrno>

#include "plataforma/graficos/png.h"
#include "plataforma/graficos/png_propio.h"
#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"

namespace plataforma::graficos {

int escribe_png_en(const Pantalla& p, int fd) {
    for (const auto c : p.pixeles)
        if (c > 15) return EINVAL;
    const std::vector<std::uint8_t> bytes = png_indexado(p);
    return sistema::escribe_todo(fd, bytes.data(), bytes.size());
}

bool escribe_png(const Pantalla& p, const std::filesystem::path& ruta, std::string* error) {
    auto falla = [&](const std::string& motivo) {
        if (error) *error = "No se pudo escribir la captura " + legible(ruta.string()) + ": " + motivo;
        return false;
    };
    for (const auto c : p.pixeles)
        if (c > 15) return falla("la pantalla tiene un color fuera de la paleta");
    const std::string motivo = sistema::sustituye_fichero(ruta, [&p](int fd) { return escribe_png_en(p, fd); });
    return motivo.empty() || falla(motivo);
}

}  // namespace plataforma::graficos
