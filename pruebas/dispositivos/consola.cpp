// La consola: celdas de 8x16 sobre la pantalla en modo gráfico, el terminal
// en modo texto.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "comun/consola.h"
#include "plataforma/anfitrion.h"
#include "plataforma/dispositivos/consola_texto.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/fuentes/fuentes.h"
#include "plataforma/pc/modo.h"
#include "plataforma/pantalla.h"

namespace {

namespace d = plataforma::dispositivos;
using plataforma::pantalla;

// ¿Está el carácter c dibujado en gris claro sobre negro en la celda (col, fila)?
bool celda_es(int col, int fila, unsigned char c) {
    const auto& g = plataforma::fuentes::glifo16(c);
    for (int f = 0; f < 16; ++f)
        for (int b = 0; b < 8; ++b) {
            const int esperado = (g[static_cast<std::size_t>(f)] & (0x80 >> b)) ? 7 : 0;
            if (pantalla().en((col - 1) * 8 + b, (fila - 1) * 16 + f) != esperado) return false;
        }
    return true;
}

void teclea(std::string_view s) {
    for (const char c : s) d::teclado().mete(d::caracter(static_cast<std::uint8_t>(c)));
}

class ConsolaGrafica : public ::testing::Test {
protected:
    void SetUp() override {
        plataforma::pon_anfitrion(nullptr);
        d::teclado().vacia();
        ASSERT_EQ(plataforma::abre_modo_grafico(), 0);
        pantalla().pixeles.fill(1);  // fondo azul: las celdas lo tapan
    }
    void TearDown() override { plataforma::cierra_modo_grafico(); }
};

TEST_F(ConsolaGrafica, CeldasYGotoxyConOchoBits) {
    testing::internal::CaptureStdout();
    gotoxy(297, 1);  // 297 & 0xFF = 41: pixel x 320
    cprintf("A\xA4");
    gotoxy(0, 5);     // fuera: no se mueve
    cprintf("\nB");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Añ\nB");
    EXPECT_TRUE(celda_es(41, 1, 'A'));
    EXPECT_TRUE(celda_es(42, 1, 0xA4));
    EXPECT_EQ(pantalla().en(320 - 1, 0), 1);  // la celda de al lado sigue intacta
    EXPECT_TRUE(celda_es(1, 2, 'B'));
}

TEST_F(ConsolaGrafica, LaUltimaCeldaSubeElTexto) {
    gotoxy(1, 30);
    cprintf("Y");
    gotoxy(80, 30);
    cprintf("Z");
    // Como en el PC: pasar de la última celda sube la pantalla una fila.
    EXPECT_TRUE(celda_es(1, 29, 'Y'));
    EXPECT_TRUE(celda_es(80, 29, 'Z'));
    EXPECT_EQ(pantalla().en(0, 479), 0);
    EXPECT_EQ(d::consola().columna(), 1);
    EXPECT_EQ(d::consola().fila(), 30);
}

TEST_F(ConsolaGrafica, GetsRespetaElTamanoYBorraConRetroceso) {
    teclea("abcdefghij");
    teclea("\x08\x08x\rs");  // 16 teclas: lo que cabe en el búfer
    d::teclado().mete(d::extendida(72));
    gotoxy(41, 1);
    char nombre[8];
    EXPECT_EQ(gets(nombre, sizeof nombre), nombre);
    // Caben 7: "abcdefg"; h, i, j se rechazan; dos retrocesos dejan "abcde"; luego x.
    EXPECT_STREQ(nombre, "abcdex");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(celda_es(41 + i, 1, static_cast<unsigned char>(nombre[i])));
    EXPECT_TRUE(celda_es(47, 1, ' '));  // la g borrada
    EXPECT_EQ(d::consola().columna(), 1);
    EXPECT_EQ(d::consola().fila(), 2);
    // fflush(stdin) no toca el búfer del teclado.
    vaciaentrada();
    EXPECT_EQ(getch(), 's');
}

TEST_F(ConsolaGrafica, GetsAlAcabarseLaEntrada) {
    teclea("ok");
    char b[4];
    EXPECT_EQ(gets(b, sizeof b), b);
    EXPECT_STREQ(b, "ok");
    EXPECT_EQ(gets(b, sizeof b), nullptr);
    EXPECT_STREQ(b, "");
}

// En modo texto se lee de un descriptor cualquiera: aquí una tubería.
class ConsolaTexto : public ::testing::Test {
protected:
    void SetUp() override {
        plataforma::pon_anfitrion(nullptr);
        d::teclado().vacia();
        ASSERT_EQ(pipe(tubo_), 0);
    }
    void TearDown() override {
        d::consola().usa_entrada(0);
        close(tubo_[0]);
    }
    void entrada(std::string_view s) {
        ASSERT_EQ(write(tubo_[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
        close(tubo_[1]);
        d::consola().usa_entrada(tubo_[0]);
    }
    int tubo_[2]{};
};

TEST_F(ConsolaTexto, SalidaEnUtf8) {
    testing::internal::CaptureStdout();
    cprintf("%s %d", "Se\xA4" "alizar \xA8?", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Señalizar ¿? 7");
}

TEST_F(ConsolaTexto, GetchLeeUnByteYNoSeCuelgaAlFinal) {
    entrada("x\n");
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(getch(), -1);
}

TEST_F(ConsolaTexto, GetsCortaYVaciaentradaDescartaElResto) {
    entrada("demasiado largo\nsiguiente\n");
    char b[5];
    EXPECT_STREQ(gets(b, sizeof b), "dema");
    vaciaentrada();
    // Lo que quedaba de la línea (y lo ya leído del descriptor) se pierde.
    EXPECT_EQ(gets(b, sizeof b), nullptr);
}

}  // namespace
