// El lector de registros: lo que admite, cómo lo lee y dónde señala el
// primer error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "comun/sentencias.h"

namespace {

using namespace sentencias;

// Expected text for both ways of writing the splice: the cases with a literal backslash and the
// one with its trigraph, ?\?/, are compared with this same string.
constexpr const char* EMPALME = "«\\» al final de una línea de comentario: en C empalma con él la línea siguiente";

// El texto leído en flujo, dado por la fuente de `trozo` en `trozo` bytes.
Lectura en_flujo(std::string_view texto, std::size_t trozo, Marca desde = {}) {
    // The source starts at the byte of the mark, the same mark the reader gets below, so the bytes
    // supplied and the position the reader reports stay in step.
    std::size_t dado = static_cast<std::size_t>(desde.byte);
    // The lambda keeps `dado` by reference, so its progress survives from one call to the next.
    // The references and the view of the text hold because the reader is gone when this function
    // returns.
    Lector l(
        [&](char* destino, std::size_t n) {
            // The smallest of the room offered, the piece size and what is left. With 10 bytes and
            // `trozo` 3, and room enough, the calls give 3, 3, 3, 1 and then 0, which marks the
            // end. `dado` must not pass the size of the text, or the unsigned subtraction would
            // wrap to a huge count.
            n = std::min({n, trozo, texto.size() - dado});
            std::copy_n(texto.data() + dado, n, destino);
            dado += n;
            return n;
        },
        desde);
    Lectura r;
    Sentencia s;
    while (l.siguiente(s)) r.sentencias.push_back(s);
    // The loop stops both at the end of the text and at a failure; the error tells them apart.
    // Sentences read before a failure stay in the result, unlike with `lee_registro`, which
    // returns none.
    r.error = l.error();
    return r;
}

// Las sentencias leídas, escritas de nuevo en C y separadas por espacios.
std::string en_c(const Lectura& l) {
    std::string t;
    // The space goes in front of a sentence when there is already text, so an empty reading gives
    // an empty string and nothing trails at the end.
    for (const Sentencia& s : l.sentencias) t += (t.empty() ? "" : " ") + texto_de(s);
    return t;
}

TEST(Registro, LeeLoQueEscribeDibujoYLoQueSeAnadeAMano) {
    struct Caso {
        const char* texto;
        const char* leido;
    };
    // The expected text is the normalized form: blanks, comments and line ends go, «+32767»
    // becomes 32767 and «-0» becomes 0. The last case has backslashes and a trigraph that don't
    // end their line, so they splice nothing; writing ?\? keeps the compiler from seeing a
    // trigraph in the literal.
    const Caso casos[] = {
        {"", ""},
        {"\tcleardevice();\n\tsetcolor(15);\n\tsetfillstyle(0,0);\n\tbar(10,20,110,220);\n",
         "cleardevice(); setcolor(15); setfillstyle(0,0); bar(10,20,110,220);"},
        {"setlinestyle(1,0,3);bar3d(50,60,150,160,5,1);rectangle(1,2,3,4);circle(200,150,5);",
         "setlinestyle(1,0,3); bar3d(50,60,150,160,5,1); rectangle(1,2,3,4); circle(200,150,5);"},
        {"ellipse(300,200,0,90,50,30); putpixel(1,2,3); line(0,0,639,479); floodfill(5,5,15); setwritemode(1);",
         "ellipse(300,200,0,90,50,30); putpixel(1,2,3); line(0,0,639,479); floodfill(5,5,15); setwritemode(1);"},
        {"  bar ( -32768 , +32767,0 ,-0 ) ;\r\n", "bar(-32768,32767,0,0);"},
        {"setlinestyle(4,65535,1);", "setlinestyle(4,65535,1);"},
        {"// comentario\nsetcolor(/* dentro */2)/**/;// fin", "setcolor(2);"},
        {"/* varias\n líneas */ cleardevice();", "cleardevice();"},
        {"// una \\ que no acaba la línea\nsetcolor(1); /* ni \\ esta */ // ?? / ?\?/x\n", "setcolor(1);"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Lectura l = lee_registro(c.texto);
        // The message is evaluated when the assertion fails, that is, when there is an error to
        // dereference.
        ASSERT_FALSE(l.error) << l.error->motivo;
        EXPECT_EQ(en_c(l), c.leido);
    }
}

TEST(Registro, ElPrimerErrorConSuLineaYColumna) {
    struct Caso {
        // A view with its length, because one case holds a zero byte that would cut a C string
        // short.
        std::string_view texto;
        int linea, columna;
        const char* motivo;
    };
    // Columns start at 1 and count bytes, not letters: in «// con blancos detrás \» the backslash
    // is the 23rd character but column 24, since «á» takes two bytes. Text that ends too soon is
    // reported one past its last byte, as 12 for the 11 bytes of «setcolor(1)». An unclosed
    // comment is reported where it opens, unless a splice inside it comes first.
    const Caso casos[] = {
        {"setcolor(1)", 1, 12, "el texto acaba y se esperaba «;» al final de la sentencia"},
        {"setcolor(1);\n  pintar(3);", 2, 3, "orden desconocida «pintar»"},
        {"SetColor(1);", 1, 1, "orden desconocida «SetColor»"},
        {"bar(1,2,3);", 1, 10, "faltan argumentos: «bar» lleva 4 argumentos"},
        {"setcolor(1,2);", 1, 11, "sobran argumentos: «setcolor» lleva 1 argumento"},
        {"bar(1,2,,4);", 1, 9, "se esperaba un número y hay «,»"},
        {"setcolor 1;", 1, 10, "se esperaba «(» tras «setcolor» y hay «1»"},
        {"setcolor(x);", 1, 10, "se esperaba un número y hay «x»"},
        {"cleardevice();;", 1, 15, "se esperaba una sentencia y hay «;»"},
        {"putpixel(1,2,32768);", 1, 14, "número fuera del rango de 16 bits (-32768 a 32767): «32768»"},
        {"putpixel(1,-32769,2);", 1, 12, "número fuera del rango de 16 bits (-32768 a 32767): «-32769»"},
        {"setlinestyle(4,-1,1);", 1, 16, "número fuera del rango de 16 bits (0 a 65535): «-1»"},
        {"circle(99999999999999999999,1,1);", 1, 8, "número fuera del rango de 16 bits (-32768 a 32767): "
                                                     "«99999999999999999999»"},
        {"setcolor(010);", 1, 10, "un número no puede empezar por 0"},
        {"setcolor(0x1);", 1, 10, "número mal formado"},
        {"setcolor(1.5);", 1, 10, "número mal formado"},
        {"setcolor(- 1);", 1, 10, "carácter inesperado: «-»"},
        {"setcolor(1); /* sin\ncerrar", 1, 14, "comentario sin cerrar"},
        {"\n\n   setcolor(1)\n  bar(1,2,3,4);", 4, 3, "se esperaba «;» al final de la sentencia y hay «bar»"},
        {"setcolor(\xa4);", 1, 10, "carácter inesperado: el byte 0xA4"},
        {"setcolor(1);\x1a", 1, 13, "carácter inesperado: el byte 0x1A"},
        {std::string_view("bar(\0);", 7), 1, 5, "carácter inesperado: el byte 0x00"},
        {"bar(1,2,3,4); \\\n", 1, 15, "carácter inesperado: «\\»"},
        // Un empalme de C en un comentario le uniría la línea siguiente: C no
        // dibujaría lo que el lector leería.
        {"// oculta \\\nbar(1,2,3,4);", 1, 11, EMPALME},
        {"// con blancos detrás \\ \t\r\nbar(1,2,3,4);", 1, 24, EMPALME},
        {"setcolor(1);\n// trigrafo ?\?/\nbar(1,2,3,4);", 2, 13, EMPALME},
        {"setcolor(1); // al final del fichero \\", 1, 38, EMPALME},
        {"/* se cerraría *\\\n/ bar(1,2,3,4); */", 1, 18, EMPALME},
        {"setcolor(1); /* sin cerrar \\\n", 1, 28, EMPALME},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto));
        const Lectura l = lee_registro(c.texto);
        // Must stop the test here, since the next lines dereference the error.
        ASSERT_TRUE(l.error);
        EXPECT_EQ(l.error->linea, c.linea);
        EXPECT_EQ(l.error->columna, c.columna);
        EXPECT_EQ(l.error->motivo, c.motivo);
        // Holds also when good sentences come before the error, as in the case of «pintar».
        EXPECT_TRUE(l.sentencias.empty());
    }
}

// En flujo, con la fuente dando los bytes de uno en uno o de pocos en pocos,
// se lee lo mismo y se falla en el mismo sitio que con todo en memoria; y
// desde la marca de una sentencia se sigue leyendo igual.
TEST(Registro, EnFlujoLeeLoMismoQueEnMemoria) {
    const std::string largo(70000, 'x');
    const std::string textos[] = {
        "\tcleardevice();\n\tsetcolor(15);\n\tbar(10,20,110,220);\n/* a\n b */ line(-1,+2,3,4);\r\n",
        "setcolor(1); // x\n  bar(1,2,3);",
        "// " + largo + "\nsetcolor(1);/*" + largo + "*/putpixel(1,2,3);",
        "setcolor(1);\n" + largo + "(1);",
        "bar(1,2,3," + std::string(50000, '7') + ");",
        "setcolor(1); /* sin\ncerrar",
        "setcolor(1);\n// oculta \\\nbar(1,2,3,4);",
    };
    for (const std::string& t : textos) {
        SCOPED_TRACE(t.substr(0, 60));
        const Lectura entera = lee_registro(t);
        // The last size is larger than any of the texts, so there the piece size never sets the
        // limit.
        for (const std::size_t trozo : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            const Lectura l = en_flujo(t, trozo);
            EXPECT_EQ(l.error.has_value(), entera.error.has_value());
            // Sentences are compared when at least one reading has no error: on failure the
            // streamed one may hold sentences that the other drops.
            if (entera.error && l.error) {
                EXPECT_EQ(l.error->linea, entera.error->linea);
                EXPECT_EQ(l.error->columna, entera.error->columna);
                EXPECT_EQ(l.error->motivo, entera.error->motivo);
            } else {
                EXPECT_EQ(en_c(l), en_c(entera));
            }
        }
    }
    // Un nombre largo se cita con sus primeros bytes.
    EXPECT_EQ(en_flujo(textos[3], 7).error->motivo, "orden desconocida «" + largo.substr(0, 40) + "»...");

    // La marca de cada sentencia, con la que se sigue desde ella.
    const std::string t = textos[2];
    Lector l(t);
    Sentencia s;
    ASSERT_TRUE(l.siguiente(s));
    ASSERT_TRUE(l.siguiente(s));
    // Taken after reading the second sentence, the mark still points to where that sentence
    // begins, not past it.
    const Marca m = l.marca();
    EXPECT_EQ(m.linea, 2);
    EXPECT_EQ(m.columna, 70017);
    // The byte counts from 0 over the whole text: 70004 of the first line plus 70016 gives 140020.
    EXPECT_EQ(t.substr(static_cast<std::size_t>(m.byte), 9), "putpixel(");
    const Lectura resto = en_flujo(t, 5, m);
    ASSERT_FALSE(resto.error);
    ASSERT_EQ(resto.sentencias.size(), 1u);
    EXPECT_EQ(resto.sentencias[0].linea, 2);
    EXPECT_EQ(resto.sentencias[0].columna, 70017);
}

TEST(Registro, CadaCleardeviceEmpiezaUnBloque) {
    struct Caso {
        const char* texto;
        std::vector<std::size_t> tamanos;
    };
    // What comes before the first `cleardevice` makes a block of its own, and two in a row give a
    // block with just the first one. In the third case five sentences split into 2 and 3; with no
    // sentences there are no blocks.
    const Caso casos[] = {
        {"", {}},
        {"setcolor(1);bar(1,2,3,4);", {2}},
        {"cleardevice();setcolor(1);cleardevice();bar(1,2,3,4);putpixel(1,1,1);", {2, 3}},
        {"setcolor(1);cleardevice();cleardevice();", {1, 1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Lectura l = lee_registro(c.texto);
        std::vector<std::size_t> t;
        for (const auto& b : bloques(l.sentencias)) t.push_back(b.size());
        EXPECT_EQ(t, c.tamanos);
    }
}

}  // namespace
