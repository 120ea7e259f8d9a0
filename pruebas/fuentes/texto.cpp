// Texto en pantalla: la fuente 0, la justificación, los tipos trazados y su
// sustitución por la fuente 0 cuando no se pueden cargar.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>
#include <string>

#include "comun_pruebas.h"
#include "plataforma/cp437.h"
#include "plataforma/fuentes/fuentes.h"
#include "plataforma/fuentes/trazadas.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"
#include "apoyo/sesion.h"

using namespace plataforma;
using pruebas_fuentes::tinta;
namespace fs = std::filesystem;
namespace g = plataforma::graficos;

namespace {

constexpr const char* SISTEMA = "/usr/share/hershey-fonts";

// Cada prueba corre en una carpeta vacía como directorio actual, con el
// estado de initgraph y los tipos trazados por cargar.
class Texto : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = fs::current_path();
        fs::current_path(sesion_.dir());
        unsetenv("PINTOLAR_HERSHEY");
        fuentes::olvida_trazados();
        g::reinicia();
    }
    void TearDown() override {
        fs::current_path(anterior_);
        unsetenv("PINTOLAR_HERSHEY");
        fuentes::olvida_trazados();
    }
    // Rellena la pantalla de un color para ver que el texto sólo pinta lo suyo.
    static void fondo(std::uint8_t color) { pantalla().pixeles.fill(color); }

    pruebas::Sesion sesion_;
    fs::path anterior_;
};

// ¿Está en (x,y) el píxel de la fuente 0 del texto escrito con su esquina en (x0,y0)?
bool pixel_fuente0(std::string_view s, int n, int x0, int y0, int x, int y) {
    if (x < x0 || y < y0 || y >= y0 + 8 * n || x >= x0 + 8 * n * static_cast<int>(s.size())) return false;
    const int col = (x - x0) / n, fila = (y - y0) / n;
    const auto& gl = fuentes::glifo8(static_cast<unsigned char>(s[static_cast<std::size_t>(col / 8)]));
    return gl[static_cast<std::size_t>(fila)] & (0x80 >> (col % 8));
}

// La pantalla entera es el texto en color sobre el fondo, ni un píxel más.
void espera_fuente0(std::string_view s, int n, int x0, int y0, int color, int fondo) {
    int errores = 0;
    for (int y = 0; y < ALTO; ++y)
        for (int x = 0; x < ANCHO; ++x) {
            const int esperado = pixel_fuente0(s, n, x0, y0, x, y) ? color : fondo;
            if (pantalla().en(x, y) != esperado && ++errores <= 3)
                ADD_FAILURE() << "(" << x << "," << y << ") es " << int(pantalla().en(x, y)) << ", no " << esperado;
        }
    EXPECT_EQ(errores, 0) << "texto con esquina en (" << x0 << "," << y0 << ")";
}

TEST_F(Texto, MedidasDeLaFuente0) {
    struct Caso { int tamano; const char* s; int ancho, alto; };
    for (const Caso c : {Caso{1, "H", 8, 8}, Caso{1, "Pintolar", 64, 8}, Caso{2, "Hola", 64, 16},
                         Caso{3, "ab", 48, 24}, Caso{1, "", 0, 8}}) {
        g::pon_estilo_texto(0, 0, c.tamano);
        EXPECT_EQ(g::ancho_texto(c.s), c.ancho) << c.s << " tamaño " << c.tamano;
        EXPECT_EQ(g::alto_texto(c.s), c.alto) << c.s << " tamaño " << c.tamano;
    }
}

TEST_F(Texto, JustificacionEnLaCajaDelTexto) {
    // "Hola" a tamaño 2 ocupa 64x16; el punto (300,200) queda a la izquierda,
    // en medio o a la derecha, y abajo, en medio o arriba de la caja.
    struct Caso { int h, v, x0, y0; };
    const Caso casos[] = {
        {0, 2, 300, 200}, {1, 2, 268, 200}, {2, 2, 236, 200},
        {0, 1, 300, 192}, {1, 1, 268, 192}, {2, 1, 236, 192},
        {0, 0, 300, 184}, {1, 0, 268, 184}, {2, 0, 236, 184},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("justificación " + std::to_string(c.h) + "," + std::to_string(c.v));
        fondo(1);
        g::pon_color(14);
        g::pon_estilo_texto(0, 0, 2);
        g::pon_justificacion(c.h, c.v);
        g::texto_en(300, 200, "Hola");
        espera_fuente0("Hola", 2, c.x0, c.y0, 14, 1);
    }
}

TEST_F(Texto, OuttextAvanzaSoloJustificadoALaIzquierda) {
    g::pon_estilo_texto(0, 0, 1);
    g::mueve_a(10, 20);
    g::texto("ab");
    g::texto("c");
    EXPECT_EQ(g::estado().cx, 34);
    EXPECT_EQ(g::estado().cy, 20);
    espera_fuente0("abc", 1, 10, 20, 15, 0);

    for (int h : {1, 2}) {
        g::reinicia();
        g::pon_justificacion(h, 2);
        g::mueve_a(100, 50);
        g::texto("xy");
        EXPECT_EQ(g::estado().cx, 100) << "justificación " << h;
        espera_fuente0("xy", 1, h == 1 ? 92 : 84, 50, 15, 0);
    }
}

TEST_F(Texto, CadaByteEsUnGlifoYSeRecortaEnLosBordes) {
    // El salto de línea dibuja su glifo en la misma fila.
    g::texto_en(0, 0, "a\nb");
    espera_fuente0("a\nb", 1, 0, 0, 15, 0);
    EXPECT_GT(tinta(15).x2, 16);

    g::reinicia();
    g::pon_estilo_texto(0, 0, 3);
    g::texto_en(630, 470, "\xDB\xDB");  // bloques llenos que se salen por abajo y a la derecha
    EXPECT_EQ(tinta(15).n, 10 * 10);
    // A tamaño 1, por cada borde; el fondo entre los puntos de un glifo no se toca.
    struct Caso {
        int x, y, n;
    };
    for (const Caso c : {Caso{-4, -4, 4 * 4}, Caso{636, 100, 4 * 8}, Caso{100, 476, 8 * 4}, Caso{637, 477, 3 * 3}}) {
        g::reinicia();
        g::texto_en(c.x, c.y, "\xDB");
        EXPECT_EQ(tinta(15).n, c.n) << c.x << "," << c.y;
    }
    g::reinicia();
    g::pon_relleno(1, 4);
    g::barra(0, 0, 639, 479);
    g::texto_en(637, 0, "\xDB");
    g::texto_en(200, 200, "+");
    EXPECT_EQ(tinta(15).n + tinta(4).n, 640 * 480);
    const int cruz = tinta(15).n - 3 * 8;
    g::reinicia();
    g::texto_en(200, 200, "+");
    EXPECT_EQ(tinta(15).n, cruz);
}

// Los glifos 8x8 y 8x16 frente a las fuentes de consola, leídas aparte por Python.
TEST_F(Texto, GlifosComoLosDeLaConsola) {
    const std::string lector = R"(
import gzip, struct, sys
d = gzip.open('/usr/share/consolefonts/' + sys.argv[1], 'rb').read()
modo, alto = d[2], d[3]
n = 512 if modo & 1 else 256
p, g, tabla = 4 + n * alto, 0, {}
while g < n:
    u = struct.unpack_from('<H', d, p)[0]; p += 2
    if u == 0xFFFF: g += 1
    else: tabla.setdefault(u, g)
for c in sys.argv[2]:
    i = tabla[ord(c)]
    print(' '.join(str(b) for b in d[4 + i * alto: 4 + (i + 1) * alto]))
)";
    {
        std::ofstream("lector.py") << lector;
    }
    const auto b437 = "Añ╬ßΣ"_cp437;
    auto filas = [&](const char* fichero) {
        std::vector<std::vector<int>> r;
        std::string s = pruebas_fuentes::salida_de(std::string("python3 lector.py ") + fichero + " 'Añ╬ßΣ'");
        std::size_t i = 0;
        r.emplace_back();
        while (i < s.size()) {
            if (s[i] == '\n') { r.emplace_back(); ++i; continue; }
            if (s[i] == ' ') { ++i; continue; }
            std::size_t fin;
            r.back().push_back(std::stoi(s.substr(i), &fin));
            i += fin;
        }
        r.pop_back();
        return r;
    };
    const auto f8 = filas("Uni2-VGA8.psf.gz");
    const auto f16 = filas("Uni2-VGA16.psf.gz");
    ASSERT_EQ(f8.size(), 5u);
    ASSERT_EQ(f16.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const auto b = static_cast<unsigned char>(b437.vista()[k]);
        for (std::size_t y = 0; y < 16; ++y) EXPECT_EQ(fuentes::glifo16(b)[y], f16[k][y]) << "byte " << int(b);
        for (std::size_t y = 0; y < 8; ++y) EXPECT_EQ(fuentes::glifo8(b)[y], f8[k][y]) << "byte " << int(b);
    }
    // Y en pantalla, a tamaño 2, cada píxel de la fuente es un cuadrado de 2x2.
    g::pon_estilo_texto(0, 0, 2);
    g::texto_en(3, 5, b437);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 80; ++x) {
            const auto& fila = f8[static_cast<std::size_t>(x / 16)][static_cast<std::size_t>(y / 2)];
            const bool encendido = fila & (0x80 >> ((x / 2) % 8));
            ASSERT_EQ(pantalla().en(3 + x, 5 + y), encendido ? 15 : 0) << x << "," << y;
        }
}

TEST_F(Texto, LosCaracteresDeLaPaginaTienenGlifo) {
    // Todos los bytes dibujan algo salvo los blancos: 0x00, espacio y 0xFF.
    for (int b = 0; b < 256; ++b) {
        const auto& g8 = fuentes::glifo8(static_cast<unsigned char>(b));
        const auto& g16 = fuentes::glifo16(static_cast<unsigned char>(b));
        const bool blanco = b == 0 || b == 0x20 || b == 0xFF;
        EXPECT_EQ(std::all_of(g8.begin(), g8.end(), [](auto f) { return f == 0; }), blanco) << "8x8 byte " << b;
        EXPECT_EQ(std::all_of(g16.begin(), g16.end(), [](auto f) { return f == 0; }), blanco) << "8x16 byte " << b;
    }
    // Los bloques, a las dos alturas: (byte, fila de arriba, fila de abajo).
    struct Bloque { unsigned char b; std::uint8_t arriba, abajo; };
    for (const auto& c : {Bloque{0xDB, 0xFF, 0xFF}, Bloque{0xDC, 0x00, 0xFF}, Bloque{0xDD, 0xF0, 0xF0},
                          Bloque{0xDE, 0x0F, 0x0F}, Bloque{0xDF, 0xFF, 0x00}}) {
        EXPECT_EQ(fuentes::glifo8(c.b)[0], c.arriba) << int(c.b);
        EXPECT_EQ(fuentes::glifo8(c.b)[7], c.abajo) << int(c.b);
        EXPECT_EQ(fuentes::glifo16(c.b)[0], c.arriba) << int(c.b);
        EXPECT_EQ(fuentes::glifo16(c.b)[15], c.abajo) << int(c.b);
    }
}

// Tinta de un texto trazado, comprobando que cae dentro de su caja.
pruebas_fuentes::Tinta escribe(int fuente, int tamano, int h, int v, int x, int y, const char* s) {
    g::reinicia();
    g::pon_estilo_texto(fuente, 0, tamano);
    g::pon_justificacion(h, v);
    g::texto_en(x, y, s);
    return tinta(15);
}

TEST_F(Texto, TiposTrazadosDelSistemaConSusMedidas) {
    g::pon_estilo_texto(4, 0, 3);
    ASSERT_NE(g::alto_texto("H"), 24) << "no se cargó la gótica de " << SISTEMA;
    // La gótica a tamaño 3: unos 12 píxeles por letra y a lo sumo 24 de alto.
    const int ancho = g::ancho_texto("Nuevo Dibujo");
    EXPECT_LE(g::alto_texto("H"), 24);
    EXPECT_GE(ancho, 12 * 12 - 12);
    EXPECT_LE(ancho, 12 * 12 + 6);
    auto t = escribe(4, 3, 0, 2, 260, 230, "Nuevo Dibujo");
    EXPECT_GE(t.x1, 260);
    EXPECT_LT(t.x2, 400);
    EXPECT_GE(t.y1, 230);
    EXPECT_LT(t.y2, 230 + 24);
    // Cada letra minúscula de la ayuda cabe en su celda de 24 filas.
    for (const char* letra : {"g", "j", "l", "p", "y", "f", "\xA0", "\xA1", "\xA2", "\xA3", "\xA4", "\x81", "\xA8", "\xAD"}) {
        t = escribe(4, 3, 0, 2, 120, 48, letra);
        EXPECT_GE(t.y1, 48) << letra;
        EXPECT_LT(t.y2, 48 + 24) << letra;
    }
    // La pequeña a tamaño 1: la pregunta del nombre acaba antes de x 320.
    t = escribe(2, 1, 0, 2, 1, 5, "Introduce el nombre del fichero a crear:");
    EXPECT_GE(t.x1, 1);
    EXPECT_LT(t.x2, 320);
    EXPECT_LT(t.y2, 5 + 16);
}

TEST_F(Texto, TextosCentradosDeLosMenus) {
    // Los títulos, centrados en x 319 a la altura 40.
    for (const char* titulo : {"Pintolar", "Opciones del Pintolar"}) {
        const auto t = escribe(4, 2, 1, 1, 319, 40, titulo);
        EXPECT_NEAR((t.x1 + t.x2) / 2.0, 319, 2.5) << titulo;
        EXPECT_NEAR((t.y1 + t.y2) / 2.0, 40, 4) << titulo;
    }
    // Los rótulos de las entradas de 120x40 caben dentro del contorno.
    for (const char* rotulo : {"Dibujar", "Ayuda", "Opciones", "Salir", "Grabar", "Reiniciar"}) {
        const auto t = escribe(4, 2, 1, 1, 319, 180, rotulo);
        EXPECT_GT(t.x1, 260) << rotulo;
        EXPECT_LT(t.x2, 379) << rotulo;
        EXPECT_GT(t.y1, 160) << rotulo;
        EXPECT_LT(t.y2, 200) << rotulo;
    }
}

TEST_F(Texto, LaTintaDeUnTrazadoCabeEnSuCaja) {
    for (const int fuente : {2, 4})
        for (const int tamano : {1, 2, 3, 5}) {
            const char* s = "Mj0Wgqfb";
            const auto t = escribe(fuente, tamano, 0, 2, 100, 100, s);
            g::pon_estilo_texto(fuente, 0, tamano);
            EXPECT_GE(t.x1, 100);
            EXPECT_GE(t.y1, 100);
            // Un trazo puede acabar justo en el margen derecho de la última letra.
            EXPECT_LE(t.x2, 100 + g::ancho_texto(s)) << "fuente " << fuente << " tamaño " << tamano;
            EXPECT_LT(t.y2, 100 + g::alto_texto(s)) << "fuente " << fuente << " tamaño " << tamano;
        }
}

TEST_F(Texto, LetrasAcentuadasEnCadaFuente) {
    // (letra 437, su base): la compuesta pinta más que la base y no lo mismo.
    constexpr auto acentuadas = "áéíóúüñÑÉ¡¿çÇäöâèàæÆ"_cp437;
    constexpr auto bases = "aeiouunNE!?cCaoaeaaA"_cp437;
    for (const int fuente : {0, 2, 4})
        for (std::size_t i = 0; i < acentuadas.largo; ++i) {
            const char letra[2] = {acentuadas.vista()[i], 0}, base[2] = {bases.vista()[i], 0};
            const auto t = escribe(fuente, 2, 0, 2, 50, 50, letra);
            const auto copia = pantalla().pixeles;
            escribe(fuente, 2, 0, 2, 50, 50, base);
            EXPECT_GT(t.n, 0) << "fuente " << fuente << " byte " << int(static_cast<unsigned char>(letra[0]));
            EXPECT_NE(copia, pantalla().pixeles) << "fuente " << fuente << " byte " << int(static_cast<unsigned char>(letra[0]));
        }
}

// Gótica a tamaño 2 escrita con (fuente 4) y sin (fuente 0) el tipo trazado.
void compara_con_fuente0(bool igual) {
    escribe(4, 2, 1, 1, 319, 40, "Pintolar");
    const auto pix = pantalla().pixeles;
    g::pon_estilo_texto(4, 0, 2);
    const int alto = g::alto_texto("H"), ancho = g::ancho_texto("Pintolar");
    escribe(0, 2, 1, 1, 319, 40, "Pintolar");
    EXPECT_EQ(pix == pantalla().pixeles, igual);
    EXPECT_EQ(alto == 16 && ancho == 128, igual) << alto << " " << ancho;
}

TEST_F(Texto, SinTipoTrazadoSeUsaLaFuente0) {
    // Un gothiceng.jhf dañado en el directorio actual y ninguna colección del sistema.
    sesion_.escribe("gothiceng.jhf", "12345  1JZ\n12345 30LXRFQGOHQ");
    setenv("PINTOLAR_HERSHEY", (sesion_.dir() / "no-existe").c_str(), 1);
    compara_con_fuente0(true);
    // La colección vacía por la variable, igual.
    fuentes::olvida_trazados();
    setenv("PINTOLAR_HERSHEY", "", 1);
    compara_con_fuente0(true);
    // Un fichero bueno en el directorio actual se usa aunque no haya colección.
    fs::copy_file(fs::path(SISTEMA) / "gothiceng.jhf", sesion_.dir() / "gothiceng.jhf",
                  fs::copy_options::overwrite_existing);
    fuentes::olvida_trazados();
    compara_con_fuente0(false);
    // Y la colección de la variable, si el del directorio no sirve.
    sesion_.escribe("gothiceng.jhf", "basura");
    setenv("PINTOLAR_HERSHEY", SISTEMA, 1);
    fuentes::olvida_trazados();
    compara_con_fuente0(false);
}

// Un FIFO o una carpeta con el nombre del tipo no se abren (abrir el FIFO
// esperaría para siempre a quien escriba): cuentan como un tipo que falta.
TEST_F(Texto, UnFifoOUnaCarpetaConElNombreDelTipoNoSeEsperan) {
    ::alarm(300);  // si se queda esperando, la prueba muere en vez de colgarse (holgado: máquina cargada)
    ASSERT_EQ(::mkfifo("gothiceng.jhf", 0644), 0);
    fs::create_directories("coleccion/gothiceng.jhf");
    ASSERT_EQ(::mkfifo("coleccion/futural.jhf", 0644), 0);
    setenv("PINTOLAR_HERSHEY", "coleccion", 1);
    compara_con_fuente0(true);
    fuentes::olvida_trazados();
    EXPECT_EQ(fuentes::tipo_trazado(2), nullptr);
    // El de la colección del sistema sí sirve, aunque el del directorio sea un FIFO.
    setenv("PINTOLAR_HERSHEY", SISTEMA, 1);
    fuentes::olvida_trazados();
    compara_con_fuente0(false);
    ::alarm(0);
}

// Las medidas de un texto de decenas de millones de caracteres no caben en
// int: se saturan, y dibujarlo no desborda nada.
TEST_F(Texto, TextosEnormesSeMidenSaturados) {
    const std::string enorme(30'000'000, 'W');
    for (const int fuente : {0, 2, 4}) {
        SCOPED_TRACE(fuente);
        setenv("PINTOLAR_HERSHEY", SISTEMA, 1);
        g::pon_estilo_texto(fuente, 0, 10);
        EXPECT_EQ(g::ancho_texto(enorme.c_str()), std::numeric_limits<int>::max());
        g::pon_justificacion(1, 1);
        g::texto_en(320, 240, enorme.c_str());
        g::pon_justificacion(0, 2);
        g::mueve_a(100, 10);
        g::texto(enorme.c_str());
        EXPECT_EQ(g::estado().cx, std::numeric_limits<int>::max());
    }
}

}  // namespace
