// Captura en PNG y lectura de vuelta: la pantalla con colores cualesquiera se
// escribe sin pérdida (o se rechaza entera si hay un color fuera de la
// paleta, dejando el fichero anterior como estaba) y se lee igual.
#include <png.h>

#include <filesystem>
#include <vector>

#include "apoyo.h"
#include "plataforma/graficos/png.h"
#include "plataforma/pantalla.h"

namespace {

namespace fs = std::filesystem;

// Los índices de la paleta de un PNG de 640x480, o vacío si no se puede leer así.
std::vector<std::uint8_t> lee(const fs::path& ruta) {
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) return {};
    if (imagen.width != plataforma::ANCHO || imagen.height != plataforma::ALTO ||
        !(imagen.format & PNG_FORMAT_FLAG_COLORMAP)) {
        png_image_free(&imagen);
        return {};
    }
    imagen.format = PNG_FORMAT_RGB_COLORMAP;
    std::vector<std::uint8_t> indices(PNG_IMAGE_SIZE(imagen));
    std::vector<std::uint8_t> paleta(PNG_IMAGE_COLORMAP_SIZE(imagen));
    if (!png_image_finish_read(&imagen, nullptr, indices.data(), 0, paleta.data())) return {};
    // Los índices de la lectura pueden no ser los del fichero: se traducen por el color.
    for (auto& i : indices) {
        const std::uint8_t* rgb = &paleta[static_cast<std::size_t>(i) * 3];
        int color = 255;
        for (int c = 0; c < 16; ++c) {
            const auto& p = plataforma::PALETA[static_cast<std::size_t>(c)];
            if (p.r == rgb[0] && p.g == rgb[1] && p.b == rgb[2]) color = c;
        }
        i = static_cast<std::uint8_t>(color);
    }
    return indices;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    auto& p = plataforma::pantalla();
    // La entrada se repite por la pantalla: de 4 bits, salvo si el primer byte pide colores enteros.
    const bool crudos = datos[0] == 0xFF;
    for (std::size_t i = 0; i < p.pixeles.size(); ++i) {
        const std::uint8_t b = n > 1 ? datos[1 + i % (n - 1)] : 0;
        p.pixeles[i] = crudos ? b : b & 15;
    }
    const fs::path ruta = fuzz::carpeta_temporal() / "captura.png";
    std::string error;
    const auto viejo = lee(ruta);
    const bool bien = plataforma::graficos::escribe_png(p, ruta, &error);
    bool fuera = false;
    for (const auto c : p.pixeles) fuera = fuera || c > 15;
    fuzz::exige(bien != fuera, "una captura con colores fuera de la paleta, o sin ellos, mal decidida");
    const auto leido = lee(ruta);
    if (bien) {
        fuzz::exige(error.empty(), "éxito con error");
        fuzz::exige(leido.size() == p.pixeles.size() && std::equal(leido.begin(), leido.end(), p.pixeles.begin()),
                    "la captura no se lee igual");
    } else {
        fuzz::exige(!error.empty(), "fallo sin motivo");
        fuzz::exige(leido == viejo, "un fallo cambió la captura anterior");
    }
    for (const auto& e : fs::directory_iterator(fuzz::carpeta_temporal()))
        fuzz::exige(e.path().filename() == "captura.png", "queda un temporal");
    return 0;
}
