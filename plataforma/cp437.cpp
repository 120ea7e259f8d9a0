/*
 * Converts text at run time between code page 437 bytes and UTF-8, one character at a time.
 */
#include "plataforma/cp437.h"

namespace plataforma {

std::string cp437_a_utf8(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size());
    for (const char ch : bytes) {
        const char32_t c = CP437[static_cast<unsigned char>(ch)];
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes suffice: the table's highest value, U+25A0, becomes E2 96 A0.
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

std::string utf8_a_cp437(std::string_view u) {
    std::string s;
    std::size_t i = 0;
    while (i < u.size()) {
        // lee_utf8 moves i forward even on malformed input, so the loop ends; its U+FFFD comes out
        // as '?'.
        const int b = unicode_a_cp437(lee_utf8(u, i));
        s += b < 0 ? '?' : static_cast<char>(b);
    }
    return s;
}

}  // namespace plataforma
