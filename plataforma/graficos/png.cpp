#include "plataforma/graficos/png.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "plataforma/dispositivos/motivo.h"

namespace plataforma::graficos {
namespace {

// libpng avisa de sus errores con longjmp: el mensaje se guarda aquí antes.
struct Fallo {
    char mensaje[200] = "";
};

void al_fallar(png_structp png, png_const_charp mensaje) {
    auto* f = static_cast<Fallo*>(png_get_error_ptr(png));
    std::snprintf(f->mensaje, sizeof f->mensaje, "%s", mensaje);
    png_longjmp(png, 1);
}

void al_avisar(png_structp, png_const_charp) {}

// Toda la escritura con libpng, sin objetos de C++ vivos a través del setjmp.
bool escribe(std::FILE* fichero, const Pantalla& p, Fallo& fallo) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &fallo, al_fallar, al_avisar);
    if (!png) {
        std::snprintf(fallo.mensaje, sizeof fallo.mensaje, "sin memoria para libpng");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!fallo.mensaje[0]) std::snprintf(fallo.mensaje, sizeof fallo.mensaje, "sin memoria para libpng");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, fichero);
    png_set_IHDR(png, info, ANCHO, ALTO, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color paleta[16];
    for (int i = 0; i < 16; ++i) {
        paleta[i].red = PALETA[static_cast<std::size_t>(i)].r;
        paleta[i].green = PALETA[static_cast<std::size_t>(i)].g;
        paleta[i].blue = PALETA[static_cast<std::size_t>(i)].b;
    }
    png_set_PLTE(png, info, paleta, 16);
    png_write_info(png, info);
    png_set_packing(png);  // un byte por píxel en memoria, dos por byte en el fichero
    for (int y = 0; y < ALTO; ++y) {
        // libpng no escribe en la fila; sólo su firma pide un puntero no constante.
        png_write_row(png, const_cast<png_bytep>(p.pixeles.data() + y * ANCHO));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool escribe_png(const Pantalla& p, const std::filesystem::path& ruta, std::string* error) {
    auto falla = [&](const std::string& motivo) {
        if (error) *error = "No se pudo escribir la captura " + ruta.string() + ": " + motivo;
        return false;
    };
    // Los números de color pasan tal cual al fichero: uno mayor de 15 no cabría.
    for (const auto c : p.pixeles)
        if (c > 15) return falla("la pantalla tiene un color fuera de la paleta");
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return falla(motivo_errno(errno));
    Fallo fallo;
    const bool bien = escribe(f, p, fallo);
    const bool cerrado = std::fclose(f) == 0;
    if (!bien || !cerrado) {
        std::error_code ec;
        std::filesystem::remove(ruta, ec);
        return falla(bien ? "no se pudo cerrar el fichero" : fallo.mensaje);
    }
    return true;
}

}  // namespace plataforma::graficos
