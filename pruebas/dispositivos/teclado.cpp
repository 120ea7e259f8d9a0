// Códigos de tecla tal como los lee getch, y su traducción desde lo que da el
// anfitrión: teclas físicas (usos del teclado USB) y texto escrito.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "comun/consola.h"
#include "comun/peticiones.h"
#include "plataforma/anfitrion.h"
#include "plataforma/anfitriones/teclas.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/pc/modo.h"

namespace {

namespace d = plataforma::dispositivos;

// En modo gráfico las teclas salen del búfer que llena el anfitrión.
class Teclado : public ::testing::Test {
protected:
    void SetUp() override {
        plataforma::pon_anfitrion(nullptr);
        ASSERT_EQ(plataforma::abre_modo_grafico(), 0);
        d::teclado().vacia();
    }
    void TearDown() override { plataforma::cierra_modo_grafico(); }

    // Lo que getch entrega hasta vaciar el búfer.
    static std::vector<int> lee_todo() {
        std::vector<int> v;
        while (kbhit()) v.push_back(getch());
        return v;
    }
};

struct CasoFisico {
    int uso;
    d::Modificadores mod;
    std::vector<int> codigos;  // vacío: la tecla no da nada
};

TEST_F(Teclado, TeclasFisicas) {
    const d::Modificadores nada{}, ctrl{true, false, false}, altgr{true, true, false}, num{false, false, true};
    const std::vector<CasoFisico> casos = {
        {82, nada, {0, 72}},  {81, nada, {0, 80}},  {80, nada, {0, 75}},  {79, nada, {0, 77}},
        {74, nada, {0, 71}},  {77, nada, {0, 79}},  {75, nada, {0, 73}},  {78, nada, {0, 81}},
        {73, nada, {0, 82}},  {76, nada, {0, 83}},  {58, nada, {0, 59}},  {67, nada, {0, 68}},
        {40, nada, {13}},     {88, nada, {13}},     {42, nada, {8}},      {43, nada, {9}},
        {41, nada, {27}},     {4, ctrl, {1}},       {27, ctrl, {24}},     {4, nada, {}},
        {4, altgr, {}},       {96, nada, {0, 72}},  {90, nada, {0, 80}},  {93, nada, {}},
        {98, nada, {0, 82}},  {96, num, {}},        {99, num, {}},        {44, nada, {}},
        {0, nada, {}},        {-7, nada, {}},       {1000, nada, {}},
    };
    for (const CasoFisico& c : casos) {
        SCOPED_TRACE("uso " + std::to_string(c.uso));
        if (const auto t = d::tecla_fisica(c.uso, c.mod)) d::teclado().mete(*t);
        EXPECT_EQ(lee_todo(), c.codigos);
    }
}

TEST_F(Teclado, TextoEnPagina437) {
    const std::vector<std::pair<std::string, std::vector<int>>> casos = {
        {"a", {'a'}},
        {"ñ", {0xA4}},
        {"á¿", {0xA0, 0xA8}},
        {"Á", {}},
        {"Í€Ó", {}},
        {"é€x", {0x82, 'x'}},
        {"\x01\x7F", {}},
        {"\xFF", {}},
    };
    for (const auto& [texto, codigos] : casos) {
        SCOPED_TRACE(texto);
        d::teclas_de_texto(texto, [](d::Tecla t) { d::teclado().mete(t); });
        EXPECT_EQ(lee_todo(), codigos);
    }
}

TEST_F(Teclado, KbhitNoConsumeYElBufferTieneDieciseis) {
    d::teclado().mete(d::extendida(72));
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(kbhit(), 1);  // queda el código de exploración
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(kbhit(), 0);

    for (int i = 0; i < 20; ++i) d::teclado().mete(d::caracter(static_cast<std::uint8_t>('a' + i)));
    std::vector<int> esperado;
    for (int i = 0; i < 16; ++i) esperado.push_back('a' + i);
    EXPECT_EQ(lee_todo(), esperado);
    // Sin teclas y sin anfitrión que pueda darlas, getch no se queda colgado.
    EXPECT_EQ(getch(), -1);
}

// Ctrl+Z, Ctrl+Y, Ctrl+Mayús+Z, Ctrl+F5 y Alt+Intro son del anfitrión: ningún
// byte en el búfer (ni el 26 de Ctrl+Z en un nombre tecleado), y deshacer y
// rehacer llegan al programa como peticiones, en orden.
TEST_F(Teclado, LasTeclasDelAnfitrionNoSonTeclas) {
    using H = d::TeclaAnfitrion;
    const d::Modificadores nada{}, ctrl{true, false, false}, altgr{true, true, false};
    const d::Modificadores ctrl_mayus{true, false, false, true}, alt{false, true, false};
    struct Caso {
        int uso;
        d::Modificadores mod;
        std::optional<H> tecla;
    };
    const std::vector<Caso> casos = {
        {29, ctrl, H::Deshacer},         {28, ctrl, H::Rehacer},      {29, ctrl_mayus, H::Rehacer},
        {28, ctrl_mayus, H::Rehacer},    {62, ctrl, H::Captura},      {62, altgr, H::Captura},
        {40, alt, H::PantallaCompleta},  {88, alt, H::PantallaCompleta}, {29, altgr, std::nullopt},
        {29, nada, std::nullopt},        {62, nada, std::nullopt},    {40, nada, std::nullopt},
        {27, ctrl, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("uso " + std::to_string(c.uso));
        EXPECT_EQ(d::tecla_anfitrion(c.uso, c.mod), c.tecla);
        if (c.tecla) {
            EXPECT_FALSE(d::tecla_fisica(c.uso, c.mod));
        }
    }

    OlvidaPeticiones();
    for (const H h : {H::Deshacer, H::Rehacer, H::Deshacer}) plataforma::atiende_tecla_anfitrion(h);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(LeePeticion(), PETICION_DESHACER);
    EXPECT_EQ(LeePeticion(), PETICION_REHACER);
    EXPECT_EQ(LeePeticion(), PETICION_DESHACER);
    EXPECT_EQ(LeePeticion(), PETICION_NINGUNA);
    plataforma::atiende_tecla_anfitrion(H::Deshacer);
    OlvidaPeticiones();
    EXPECT_EQ(LeePeticion(), PETICION_NINGUNA);
}

}  // namespace
