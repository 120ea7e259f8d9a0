// La regla de ocio del anfitrión con guion: una orden surte efecto sólo
// cuando el programa espera una tecla o lleva 50 preguntas sin novedad.
#include <gtest/gtest.h>

#include "comun/consola.h"
#include "comun/mouse.h"
#include "plataforma/anfitriones/guion.h"
#include "plataforma/anfitriones/sin_ventana.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/pc/modo.h"

namespace {

namespace d = plataforma::dispositivos;

void con_guion(const std::string& texto) {
    auto l = plataforma::guion::lee_guion(texto);
    ASSERT_FALSE(l.error);
    plataforma::pon_anfitrion(plataforma::crea_anfitrion_guion(std::move(l), "guion.txt"));
    d::raton().olvida();
    d::teclado().vacia();
    ASSERT_EQ(IniciaRaton(), -1);
    ASSERT_EQ(plataforma::abre_modo_grafico(), 0);
}

class Ocio : public ::testing::Test {
protected:
    void TearDown() override {
        plataforma::cierra_modo_grafico();
        plataforma::pon_anfitrion(nullptr);
    }
};

TEST_F(Ocio, ClicMientrasSoloSeEsperanTeclasSeVeDespues) {
    con_guion("clic 100 120\ntecla a\n");
    EXPECT_EQ(getch(), 'a');
    int x = 0, y = 0;
    RatonPos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 120);
    EXPECT_EQ(BotonPulsado(0), 1);
    EXPECT_EQ(BotonPulsado(0), 0);
}

TEST_F(Ocio, CadaOrdenEsperaCincuentaPreguntasSinNovedad) {
    con_guion("pulsa\npulsa derecho\n");
    int preguntas = 0;
    while (BotonPulsado(0) == 0) ++preguntas;
    EXPECT_EQ(preguntas, 50);
    // La novedad vuelve a empezar la cuenta, también con otras preguntas.
    preguntas = 0;
    while (BotonPulsado(1) == 0) {
        ++preguntas;
        EXPECT_EQ(kbhit(), 0);
        ++preguntas;
    }
    EXPECT_EQ(preguntas, 50);
}

TEST_F(Ocio, UnaTeclaPendienteNoEsNovedadDosVeces) {
    con_guion("tecla x\npulsa\n");
    while (!kbhit()) {
    }
    // La tecla se queda sin leer; el programa sigue preguntando y el guion avanza.
    int preguntas = 0;
    while (BotonPulsado(0) == 0) ++preguntas;
    EXPECT_EQ(preguntas, 50);
    EXPECT_EQ(getch(), 'x');
}

TEST_F(Ocio, AcabadoElGuionYOcioso) {
    EXPECT_EXIT(
        {
            con_guion("pulsa\n");
            for (;;) BotonPulsado(0);
        },
        ::testing::ExitedWithCode(3), "guion agotado");
    EXPECT_EXIT(
        {
            con_guion("espera\n");
            getch();
        },
        ::testing::ExitedWithCode(3), "guion agotado");
    EXPECT_EXIT(
        {
            con_guion("fin\npulsa\n");
            for (;;) kbhit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
