// Texto de fuera (argumentos, nombres de fichero, guiones) puesto en un mensaje.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace plataforma {

// Los bytes de control se escriben \xNN: un NUL cortaría el mensaje y un ESC
// llegaría al terminal como orden.
inline std::string legible(std::string_view s) {
    std::string r;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char h[8];
            std::snprintf(h, sizeof h, "\\x%02X", b);
            r += h;
        } else {
            r += c;
        }
    }
    return r;
}

inline std::string cita(std::string_view s) { return "«" + legible(s) + "»"; }

}  // namespace plataforma
