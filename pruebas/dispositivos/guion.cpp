// El lector de guiones por sí solo: cada orden y los errores con su línea.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plataforma/anfitriones/guion.h"

namespace {

using plataforma::guion::lee_guion;
using plataforma::guion::Lectura;
using plataforma::guion::Paso;
using T = Paso::Tipo;

// Los pasos como texto corto, para comparar de un vistazo.
std::string resume(const Lectura& l) {
    std::string s;
    // Recorrido hands out one step at a time, splitting actions that hold several, so the summary
    // shows what a program would receive and not how lee_guion stores it.
    plataforma::guion::Recorrido r(l);
    while (const auto paso = r.siguiente()) {
        const Paso& a = *paso;
        // The space goes in before every step but the first, so a script without steps, such as an
        // empty one or texto "", gives an empty string.
        if (!s.empty()) s += ' ';
        s += std::to_string(a.linea) + ":";
        // There is no default branch: a new kind of step needs its own case here, or it would show
        // only its line number.
        switch (a.tipo) {
        case T::Mueve: s += "M" + std::to_string(a.x) + "," + std::to_string(a.y); break;
        case T::Pulsa: s += "P" + std::to_string(a.boton); break;
        case T::Baja: s += "B" + std::to_string(a.boton); break;
        case T::Sube: s += "S" + std::to_string(a.boton); break;
        // Both halves are printed as numbers. An ordinary key carries its character and a zero
        // scan code (a is 97/0), an extended one the reverse (f10 is 0/68).
        case T::Tecla: s += "T" + std::to_string(a.tecla.caracter) + "/" + std::to_string(a.tecla.exploracion); break;
        // The number is the enumerator's own value, so reordering the host keys changes the
        // summaries expected below.
        case T::TeclaAnfitrion: s += "H" + std::to_string(static_cast<int>(a.anfitrion)); break;
        case T::Captura: s += "C[" + std::string(a.fichero) + "]"; break;
        case T::Espera: s += "E"; break;
        case T::Fin: s += "F"; break;
        }
    }
    return s;
}

TEST(Guion, CadaOrden) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"raton 10 -20", "1:M10,-20"},
        {"pulsa\npulsa derecho\npulsa central", "1:P0 2:P1 3:P2"},
        {"baja izquierdo\nsube", "1:B0 2:S0"},
        {"clic 5 6\nclic 7 8 derecho", "1:M5,6 1:P0 2:M7,8 2:P1"},
        {"tecla a intro f10 ñ Á suprimir 8", "1:T97/0 1:T13/0 1:T0/68 1:T164/0 1:T0/83 1:T56/0"},
        {"tecla escape retroceso tabulador espacio arriba abajo izquierda derecha",
         "1:T27/0 1:T8/0 1:T9/0 1:T32/0 1:T0/72 1:T0/80 1:T0/75 1:T0/77"},
        {"tecla inicio fin repag avpag insertar f1", "1:T0/71 1:T0/79 1:T0/73 1:T0/81 1:T0/82 1:T0/59"},
        // Las del anfitrión, en su sitio entre las demás: 0 deshacer, 1 rehacer,
        // 2 captura, 3 pantalla completa.
        {"tecla a ctrl+z Ctrl+Y b ctrl+mayus+z\ntecla ctrl+f5 alt+intro",
         "1:T97/0 1:H0 1:H1 1:T98/0 1:H1 2:H2 2:H3"},
        {"texto \"a¿ \\\"#\"", "1:T97/0 1:T168/0 1:T32/0 1:T34/0 1:T35/0"},
        {"texto \"\"", ""},
        {"captura uno.png\ncaptura \"con espacio.png\"", "1:C[uno.png] 2:C[con espacio.png]"},
        {"# comentario\n\n   espera   # y otro\r\nfin", "3:E 4:F"},
        {"\xEF\xBB\xBF" "espera", "1:E"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        const auto l = lee_guion(texto);
        // The reason is read only when the assertion fails, that is, when error does hold a value.
        // A failure here ends the whole test, with the remaining cases not run.
        ASSERT_FALSE(l.error) << l.error->motivo;
        EXPECT_EQ(resume(l), esperado);
    }
}

TEST(Guion, ErroresConSuLinea) {
    // Each case gives the script, the line blamed, counted from 1 with blank lines included, and a
    // fragment of the reason. The fragment lets cases with invalid UTF-8 leave out how the bad
    // bytes are quoted.
    const std::vector<std::tuple<std::string, int, std::string>> casos = {
        {"salta", 1, "orden desconocida «salta»"},
        {"espera\nraton 1", 2, "faltan las coordenadas X Y"},
        {"raton x 1", 1, "«x» no es una coordenada"},
        {"raton 1 99999", 1, "«99999» no es una coordenada"},
        {"raton 1 2 3", 1, "sobra «3»"},
        {"\n\npulsa medio", 3, "botón desconocido «medio»"},
        {"clic 1 2 derecho otro", 1, "sobra «otro»"},
        {"tecla", 1, "falta la tecla"},
        {"tecla ab", 1, "tecla desconocida «ab»"},
        {"tecla f11", 1, "tecla desconocida «f11»"},
        {"tecla ctrl+x", 1, "tecla desconocida «ctrl+x»"},
        {"tecla \xC1\x81", 1, "tecla desconocida"},  // una 'A' en UTF-8 demasiado largo
        {"texto hola", 1, "falta el texto entre comillas"},
        {"texto \"hola", 1, "faltan las comillas de cierre"},
        {"texto \"a\" \"b\"", 1, "sobra «b»"},
        {"captura", 1, "falta el nombre del fichero"},
        {"fin ya", 1, "sobra «ya»"},
        {"\"pulsa\"", 1, "una orden no va entre comillas"},
        {"pulsa\n\xC3", 2, "orden desconocida"},
        // Un byte de control no corta el mensaje ni llega crudo al terminal.
        {std::string("raton 1 2\0\x1B", 11), 1, "«2\\x00\\x1B» no es una coordenada"},
    };
    for (const auto& [texto, linea, motivo] : casos) {
        SCOPED_TRACE(texto);
        const auto l = lee_guion(texto);
        // This must stop the test, because the checks that follow read through error.
        ASSERT_TRUE(l.error);
        EXPECT_EQ(l.error->linea, linea);
        EXPECT_NE(l.error->motivo.find(motivo), std::string::npos) << l.error->motivo;
        EXPECT_TRUE(l.acciones.empty());
    }
}

// Un texto o una orden tecla larguísimos siguen siendo una sola acción, con
// sus caracteres seguidos en un montón, y se dan tecla a tecla en orden: un
// guion de 16 MB no se multiplica en memoria.
TEST(Guion, LoLargoEsUnaSolaAccion) {
    const std::string letras(1'000'000, 'a');
    std::string teclas;
    // Even k adds intro and odd k adds b, 50,000 of each. The leading space of each name also
    // separates the first one from the word tecla.
    for (int k = 0; k < 100'000; ++k) teclas += k % 2 ? " b" : " intro";
    const auto l = lee_guion("texto \"" + letras + "ñ\"\ntecla" + teclas + "\ncaptura \"x y.png\"\n");
    ASSERT_FALSE(l.error) << l.error->motivo;
    EXPECT_EQ(l.acciones.size(), 3u);
    // Only the keys of the tecla order are counted here; the characters of texto are stored in
    // textos.
    EXPECT_EQ(l.teclas.size(), 100'000u);
    // The store holds 1,000,000 letters, one ñ and the 7 characters of x y.png: 1,000,008 in all.
    // The ñ takes two bytes in the UTF-8 script but a single one once converted to code 164.
    EXPECT_EQ(l.textos.size(), letras.size() + 1 + 7);
    plataforma::guion::Recorrido r(l);
    std::size_t a = 0, b = 0, intro = 0, otras = 0;
    std::string fichero;
    // The branches check order as well as number. An a counts only before any b or intro, and the
    // ñ only when exactly 1,000,000 have been seen; a key out of place falls through to otras.
    while (const auto p = r.siguiente()) {
        if (p->tipo == T::Captura) fichero = p->fichero;
        else if (p->tecla.caracter == 'a' && b + intro == 0) ++a;
        else if (p->tecla.caracter == 164 && a == letras.size()) ++a;  // la ñ, tras las aes
        else if (p->tecla.caracter == 'b') ++b;
        else if (p->tecla.caracter == 13) ++intro;
        else ++otras;
    }
    // The extra one is the ñ, which is added to the same counter as the letters.
    EXPECT_EQ(a, letras.size() + 1);
    EXPECT_EQ(b, 50'000u);
    EXPECT_EQ(intro, 50'000u);
    EXPECT_EQ(otras, 0u);
    EXPECT_EQ(fichero, "x y.png");
}

}  // namespace
