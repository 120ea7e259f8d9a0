// El controlador del ratón visto por los programas: los procedimientos de
// comun/mouse con lo que el anfitrión le va dando entre pregunta y pregunta.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/mouse.h"
#include "plataforma/anfitrion.h"
#include "plataforma/dispositivos/raton.h"

namespace {

namespace d = plataforma::dispositivos;

// Un paso: lo que hace el anfitrión o lo que pregunta el programa, con la
// respuesta esperada.
enum class Op { Baja, Sube, Pulsa, Mueve, Pulsado, Soltado, Muestra, Oculta, Visible, Pos, Fija, LimHor, LimVer, Modo };
// One flat record serves every operation, and op decides which fields mean something. The defaults
// let the builders below give only the leading values.
struct Paso {
    Op op;
    int a = 0, b = 0;        // botón, o x y, o límites
    int espera = 0;          // respuesta de Pulsado/Soltado/Visible
    int ex = 0, ey = 0;      // respuesta de Pos
};

struct Caso {
    std::string nombre;
    std::vector<Paso> pasos;
};

Paso baja(int b) { return {Op::Baja, b}; }
Paso sube(int b) { return {Op::Sube, b}; }
Paso pulsa(int b) { return {Op::Pulsa, b}; }
Paso mueve(int x, int y) { return {Op::Mueve, x, y}; }
// The 0 fills the unused b field so that r lands in espera; pos skips three fields in the same way
// to reach ex and ey.
Paso pulsado(int b, int r) { return {Op::Pulsado, b, 0, r}; }
Paso soltado(int b, int r) { return {Op::Soltado, b, 0, r}; }
Paso muestra() { return {Op::Muestra}; }
Paso oculta() { return {Op::Oculta}; }
Paso modo() { return {Op::Modo}; }
Paso visible(int r) { return {Op::Visible, 0, 0, r}; }
Paso pos(int x, int y) { return {Op::Pos, 0, 0, 0, x, y}; }
Paso fija(int x, int y) { return {Op::Fija, x, y}; }
Paso limhor(int a, int b) { return {Op::LimHor, a, b}; }
Paso limver(int a, int b) { return {Op::LimVer, a, b}; }

// State carries over from step to step within a case. In the clipping case, fija(700, -5) ends at
// 639,0; limhor(100, 50) is taken as 50 to 100 and pulls x in to 100; mueve(0, 300) then stops at
// 50,300. For visibility, follow a counter that starts at -1 and shows the pointer at 0: show
// gives 0, two hides give -2, so one show leaves -1, still hidden, and the next shows it.
const std::vector<Caso> CASOS = {
    {"pulsación sin nadie preguntando se cuenta una vez", {pulsa(0), pulsado(0, 1), pulsado(0, 0)}},
    {"botón mantenido: una sola vez", {baja(0), pulsado(0, 1), pulsado(0, 0), pulsado(0, 0), sube(0), pulsado(0, 0)}},
    {"dos pulsaciones rápidas: una vez", {pulsa(0), pulsa(0), pulsado(0, 1), pulsado(0, 0)}},
    {"botones independientes", {pulsa(0), pulsado(1, 0), pulsado(2, 0), pulsado(0, 1), pulsa(2), pulsado(2, 1)}},
    {"sueltas con su propio contador", {baja(1), soltado(1, 0), sube(1), pulsado(1, 1), soltado(1, 1), soltado(1, 0)}},
    {"botón que no existe", {pulsa(0), pulsado(3, 0), pulsado(0, 1)}},
    {"reset deja oculto; mostrar no pasa de 0",
     {visible(0), muestra(), visible(1), muestra(), oculta(), visible(0), muestra(), visible(1)}},
    {"dos ocultar piden dos mostrar", {muestra(), oculta(), oculta(), muestra(), visible(0), muestra(), visible(1)}},
    {"el cambio de modo deja el puntero en -1",
     {oculta(), modo(), muestra(), visible(1), modo(), visible(0), muestra(), visible(1)}},
    {"posición inicial y legible con el puntero oculto", {pos(320, 240), mueve(10, 20), visible(0), pos(10, 20)}},
    {"fijar posición y recorte al rango", {fija(700, -5), pos(639, 0), limhor(100, 50), pos(100, 0), mueve(0, 300), pos(50, 300)}},
    {"rango vertical", {limver(10, 20), pos(320, 20), mueve(5, 0), pos(5, 10), fija(5, 479), pos(5, 20)}},
};

class Raton : public ::testing::TestWithParam<Caso> {
protected:
    // The driver is shared by all the tests in the program, so each case clears what earlier ones
    // left. With no host set, its events come from the steps of the case.
    void SetUp() override {
        plataforma::pon_anfitrion(nullptr);
        d::raton().olvida();
    }
};

TEST_P(Raton, CasosDelControlador) {
    // -1 means that the driver answered; RatonAusente below expects 0 when it is not installed.
    ASSERT_EQ(IniciaRaton(), -1);
    int paso = 0;
    for (const Paso& p : GetParam().pasos) {
        SCOPED_TRACE("paso " + std::to_string(paso++));
        // No expected position is negative, so a RatonPos that wrote nothing would fail the
        // comparison.
        int x = -1, y = -1;
        switch (p.op) {
        case Op::Baja: d::raton().baja(p.a); break;
        case Op::Sube: d::raton().sube(p.a); break;
        // Press and release arrive with no question in between, so the press has to be remembered
        // until the program asks.
        case Op::Pulsa:
            d::raton().baja(p.a);
            d::raton().sube(p.a);
            break;
        case Op::Mueve: d::raton().mueve(p.a, p.b); break;
        // Asking consumes the count: after one press the first question gets 1 and the next 0.
        // Adding or moving a question therefore changes the later answers.
        case Op::Pulsado: EXPECT_EQ(BotonPulsado(p.a), p.espera); break;
        case Op::Soltado: EXPECT_EQ(BotonSoltado(p.a), p.espera); break;
        // The driver is notified directly, without opening a graphics mode.
        case Op::Modo: d::raton().al_cambiar_modo(); break;
        case Op::Muestra: SiRaton(); break;
        case Op::Oculta: NoRaton(); break;
        case Op::Visible: EXPECT_EQ(d::raton().visible() ? 1 : 0, p.espera); break;
        case Op::Pos:
            RatonPos(&x, &y);
            EXPECT_EQ(x, p.ex);
            EXPECT_EQ(y, p.ey);
            break;
        case Op::Fija: MueveRaton(p.a, p.b); break;
        case Op::LimHor: RatonLimHor(p.a, p.b); break;
        case Op::LimVer: RatonLimVer(p.a, p.b); break;
        }
    }
}

// Names use the index because GoogleTest accepts only letters, digits and underscores there, and
// nombre has spaces and accents.
INSTANTIATE_TEST_SUITE_P(Tabla, Raton, ::testing::ValuesIn(CASOS), [](const auto& info) {
    return "caso" + std::to_string(info.index);
});

TEST(RatonAusente, SinControladorNadieContesta) {
    plataforma::pon_anfitrion(nullptr);
    d::raton().olvida();
    // This comes after olvida, which puts the driver back to its installed state and would undo
    // it.
    d::raton().pon_instalado(false);
    EXPECT_EQ(IniciaRaton(), 0);
    d::raton().baja(0);
    EXPECT_EQ(BotonPulsado(0), 0);
    SiRaton();
    EXPECT_FALSE(d::raton().visible());
    // Restores the shared driver, so that tests run later do not find it uninstalled.
    d::raton().olvida();
}

}  // namespace
