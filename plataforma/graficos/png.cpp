#include "plataforma/graficos/png.h"

#include <png.h>

#include <cerrno>

#include "plataforma/sistema/cita.h"
#include "plataforma/sistema/disco.h"

namespace plataforma::graficos {
namespace {

// libpng avisa de sus errores con longjmp; sus mensajes están en inglés y no
// se enseñan: el motivo es el errno de la escritura que falló, o falta de memoria.
struct Salida {
    int fd = -1;
    int error = 0;
};

void al_fallar(png_structp png, png_const_charp) {
    auto* s = static_cast<Salida*>(png_get_error_ptr(png));
    if (s->error == 0) s->error = ENOMEM;
    png_longjmp(png, 1);
}

void al_avisar(png_structp, png_const_charp) {}

void al_escribir(png_structp png, png_bytep datos, png_size_t n) {
    auto* s = static_cast<Salida*>(png_get_io_ptr(png));
    if (const int e = sistema::escribe_todo(s->fd, datos, n)) {
        s->error = e;
        png_error(png, "escritura");
    }
}

void al_vaciar(png_structp) {}

// Toda la escritura con libpng, sin objetos de C++ vivos a través del setjmp.
// Devuelve 0 o el errno.
int escribe(Salida& salida, const Pantalla& p) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &salida, al_fallar, al_avisar);
    if (!png) return ENOMEM;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return salida.error ? salida.error : ENOMEM;
    }
    png_set_write_fn(png, &salida, al_escribir, al_vaciar);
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
    return 0;
}

bool fuera_de_paleta(const Pantalla& p) {
    for (const auto c : p.pixeles)
        if (c > 15) return true;
    return false;
}

}  // namespace

int escribe_png_en(const Pantalla& p, int fd) {
    if (fuera_de_paleta(p)) return EINVAL;
    Salida s{fd};
    return escribe(s, p);
}

bool escribe_png(const Pantalla& p, const std::filesystem::path& ruta, std::string* error) {
    auto falla = [&](const std::string& motivo) {
        if (error) *error = "No se pudo escribir la captura " + legible(ruta.string()) + ": " + motivo;
        return false;
    };
    // Los números de color pasan tal cual al fichero: uno mayor de 15 no cabría.
    if (fuera_de_paleta(p)) return falla("la pantalla tiene un color fuera de la paleta");
    const std::string motivo = sistema::sustituye_fichero(ruta, [&p](int fd) { return escribe_png_en(p, fd); });
    return motivo.empty() || falla(motivo);
}

}  // namespace plataforma::graficos
