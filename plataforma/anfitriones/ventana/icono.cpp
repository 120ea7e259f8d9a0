/*
 * Keeps the icon name given before the window exists in a function-local string, then uses it to
 * build the path of a 64x64 PNG. The image is decoded to RGBA and handed to SDL. Any failure on
 * the way returns silently and leaves the window as it was.
 */
#include "plataforma/anfitriones/ventana/icono.h"

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plataforma/sistema/instalacion.h"

namespace plataforma {

namespace {

std::string& nombre_icono() {
    static std::string nombre;
    return nombre;
}

}  // namespace

void pon_identidad(std::string_view clase, std::string_view icono) {
    nombre_icono() = icono;
    if (clase.empty()) return;
    const std::string c(clase);
    ::setenv("SDL_VIDEO_X11_WMCLASS", c.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", c.c_str(), 0);
    SDL_SetHint("SDL_APP_ID", c.c_str());
}

void pon_icono(SDL_Window* ventana) {
    const auto compartida = carpeta_compartida();
    if (!ventana || nombre_icono().empty() || compartida.empty()) return;
    const std::string ruta = (compartida / "icons/hicolor/64x64/apps" / (nombre_icono() + ".png")).string();
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) return;
    // Must precede PNG_IMAGE_SIZE, which depends on the format: 64x64 RGBA needs 64 * 64 * 4 =
    // 16384 bytes.
    imagen.format = PNG_FORMAT_RGBA;
    // Un icono de 64 px; uno desmesurado no es el nuestro.
    if (imagen.width == 0 || imagen.width > 1024 || imagen.height == 0 || imagen.height > 1024) {
        png_image_free(&imagen);
        return;
    }
    std::vector<png_byte> px(PNG_IMAGE_SIZE(imagen));
    if (!png_image_finish_read(&imagen, nullptr, px.data(), 0, nullptr)) return;
    const int ancho = static_cast<int>(imagen.width), alto = static_cast<int>(imagen.height);
    // The surface borrows px instead of copying it, so the vector must outlive s.
    if (SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), ancho, alto, 32, ancho * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(ventana, s);
        SDL_FreeSurface(s);
    }
}

}  // namespace plataforma
