// Dibuja el icono de Pintolar con la biblioteca gráfica del propio PC emulado
// y lo escribe en PNG a cada tamaño del tema hicolor:
//   dibuja_icono CARPETA NOMBRE   ->  CARPETA/NxN/apps/NOMBRE.png
// Cada tamaño se dibuja aparte, así los trazos caen en píxeles enteros.
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace icono {

namespace g = plataforma::graficos;

constexpr std::array<int, 6> TAMANOS{16, 32, 48, 64, 128, 256};
// Las muestras de la paleta, como la fila de colores de la pantalla de dibujo.
constexpr std::array<int, 6> MUESTRAS{1, 2, 4, 14, 13, 11};

// Un lienzo blanco en el marco rojo y amarillo de la ayuda, una barra con
// trama, un círculo relleno y la fila de la paleta; en una rejilla de 64.
void dibuja(int n) {
    auto u = [n](int v) { return static_cast<int>(std::lround(v * n / 64.0)); };
    g::reinicia();
    g::pon_relleno(1, 4);
    g::barra(0, 0, n - 1, n - 1);
    g::pon_relleno(1, 14);
    g::barra(u(3), u(3), n - 1 - u(3), n - 1 - u(3));
    g::pon_relleno(1, 15);
    g::barra(u(5), u(5), n - 1 - u(5), n - 1 - u(5));

    const int grosor = n >= 128 ? 3 : 1;
    g::pon_estilo_linea(0, 0, grosor);
    g::pon_relleno(n >= 48 ? 9 : 1, 1);
    g::barra(u(10), u(12), u(28), u(40));
    g::pon_color(1);
    g::rectangulo(u(10), u(12), u(28), u(40));

    g::pon_color(5);
    g::circulo(u(43), u(24), u(11));
    g::pon_relleno(1, 12);
    g::rellena(u(43), u(24), 5);

    for (std::size_t i = 0; i < MUESTRAS.size(); ++i) {
        const int x = u(9 + 8 * static_cast<int>(i));
        g::pon_relleno(1, MUESTRAS[i]);
        g::barra(x, u(47), x + u(6) - 1, u(55));
    }
}

bool escribe(int n, const std::filesystem::path& ruta) {
    std::vector<png_byte> px(static_cast<std::size_t>(n * n * 4));
    const auto& p = plataforma::pantalla();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const plataforma::Rgb c = plataforma::PALETA[p.en(x, y) & 15];
            png_byte* d = &px[static_cast<std::size_t>((y * n + x) * 4)];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            d[3] = 255;
        }
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    imagen.width = static_cast<png_uint_32>(n);
    imagen.height = static_cast<png_uint_32>(n);
    imagen.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&imagen, ruta.c_str(), 0, px.data(), 0, nullptr) != 0;
}

}  // namespace icono

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("uso: dibuja_icono CARPETA NOMBRE\n", stderr);
        return 2;
    }
    for (const int n : icono::TAMANOS) {
        const std::string lado = std::to_string(n);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (lado + "x" + lado) / "apps";
        std::error_code e;
        std::filesystem::create_directories(dir, e);
        const auto ruta = dir / (std::string(argv[2]) + ".png");
        icono::dibuja(n);
        if (e || !icono::escribe(n, ruta)) {
            std::fprintf(stderr, "dibuja_icono: no se puede escribir %s\n", ruta.c_str());
            return 1;
        }
    }
    return 0;
}
