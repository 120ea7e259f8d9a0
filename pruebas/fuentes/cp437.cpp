// La tabla de la página 437 frente a un conversor independiente (el de Python).
#include "plataforma/cp437.h"

#include <gtest/gtest.h>

#include "comun_pruebas.h"

using namespace plataforma;
using pruebas_fuentes::salida_de;

// Checks both directions for each byte. Getting the same byte back from its character also
// requires the 256 characters to be distinct.
TEST(Cp437, TablaIgualQueLaDePython) {
    // Python descodifica los 256 bytes; cada carácter sale como número decimal.
    const std::string s = salida_de(
        "python3 -c \"print(' '.join(str(ord(c)) for c in bytes(range(256)).decode('cp437')))\"");
    std::vector<char32_t> python;
    // stoul reports in fin how many characters it used, and the inner loop then skips separators,
    // including the final newline that print adds, so stoul is not called on an empty tail.
    for (std::size_t i = 0; i < s.size();) {
        std::size_t fin;
        python.push_back(static_cast<char32_t>(std::stoul(s.substr(i), &fin)));
        i += fin;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n')) ++i;
    }
    // Guards the indexing below; without python3 the output is empty.
    ASSERT_EQ(python.size(), 256u) << "python3 no respondió: " << s;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(CP437[static_cast<std::size_t>(b)], python[static_cast<std::size_t>(b)]) << "byte " << b;
        EXPECT_EQ(unicode_a_cp437(python[static_cast<std::size_t>(b)]), b) << "byte " << b;
    }
    // The euro sign is not in the page, so the reverse lookup must give -1.
    EXPECT_EQ(unicode_a_cp437(U'€'), -1);
}

TEST(Cp437, AUtf8IgualQueLaDePython) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    // Writing to the binary buffer avoids the locale's encoding and a trailing newline, so the
    // outputs can match byte for byte.
    const std::string python = salida_de(
        "python3 -c \"import sys; sys.stdout.buffer.write(bytes(range(256)).decode('cp437').encode('utf-8'))\"");
    EXPECT_EQ(cp437_a_utf8(todos), python);
}

TEST(Cp437, LiteralConvierteAlCompilar) {
    constexpr auto t = "¡Señalizar! ¿Círculo? áéíóúüñÑÉ"_cp437;
    // One byte per character: 31 here, against 44 in UTF-8. The static_assert forces the
    // conversion to happen at compile time.
    static_assert(t.vista().size() == 31);
    const std::string esperado = salida_de(
        "python3 -c \"import sys; sys.stdout.buffer.write('¡Señalizar! ¿Círculo? áéíóúüñÑÉ'.encode('cp437'))\"");
    EXPECT_EQ(std::string(t.vista()), esperado);
    // The literal is split because a hex escape swallows every hex digit after it: "\xA4" followed
    // by "a" would be read as a single escape.
    EXPECT_EQ(std::string(t.vista()), "\xAD" "Se\xA4" "alizar! \xA8" "C\xA1rculo? \xA0\x82\xA1\xA2\xA3\x81\xA4\xA5\x90");
    EXPECT_EQ(t.c_str()[t.largo], '\0');
}
