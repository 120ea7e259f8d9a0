// El dibujo de la visita por sí solo: tras cualquier serie de figuras nuevas,
// deshacer y rehacer (con muchas más figuras de las que caben entre las
// instantáneas, y tandas largas de deshacer), la pantalla es la que dan las
// figuras hechas dibujadas de nuevo desde la pantalla vacía.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "comun/graficos.h"
#include "dibujo/historial.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace {

using sentencias::Orden;

dibujo::STrazo Figura(std::mt19937& azar) {
    auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    dibujo::STrazo t;
    t.color = entre(0, 15);
    t.estilo = entre(0, 11);
    t.colestilo = entre(0, 15);
    t.estilolinea = entre(0, 3);
    t.ancholinea = entre(0, 1) * 2 + 1;
    const int x = entre(0, 639), y = entre(0, 479);
    switch (entre(0, 9)) {
    case 0: t.sentencia = {Orden::Bar, {x, y, x + entre(0, 40), y + entre(0, 40)}}; break;
    // La marca del centro es o exclusivo: una figura dibujada dos veces se notaría.
    case 1:
    case 4: t.sentencia = {Orden::Circle, {x, y, entre(0, 30)}}, t.marca = 1; break;
    case 2: t.sentencia = {Orden::FloodFill, {x, y, t.color}}; break;
    case 3: t.sentencia = {Orden::Rectangle, {x, y, x + entre(0, 60), y + entre(0, 60)}}; break;
    default: t.sentencia = {Orden::PutPixel, {x, y, t.color}}; break;
    }
    return t;
}

std::vector<std::uint8_t> Pantalla() {
    const auto& p = plataforma::pantalla().pixeles;
    return {p.begin(), p.end()};
}

// Las figuras hechas, dibujadas de nuevo desde la pantalla borrada.
std::vector<std::uint8_t> DeNuevo(const std::vector<dibujo::STrazo>& hechas) {
    const std::vector<std::uint8_t> antes = Pantalla();
    cleardevice();
    for (const auto& t : hechas) dibujo::DibujaTrazo(t);
    std::vector<std::uint8_t> p = Pantalla();
    std::copy(antes.begin(), antes.end(), plataforma::pantalla().pixeles.begin());
    return p;
}

TEST(Historial, CualquierSerieEsComoDibujarDeNuevoLasHechas) {
    plataforma::graficos::reinicia();
    dibujo::EmpiezaDibujo();
    std::mt19937 azar(11);
    std::vector<dibujo::STrazo> hechas, deshechas;
    auto nueva = [&] {
        const dibujo::STrazo t = Figura(azar);
        dibujo::DibujaFigura(t);
        hechas.push_back(t);
        deshechas.clear();
    };
    auto deshaz = [&] {
        const auto t = dibujo::DeshazFigura();
        ASSERT_EQ(t.has_value(), !hechas.empty());
        if (!t) return;
        EXPECT_EQ(t->sentencia.a, hechas.back().sentencia.a);
        deshechas.push_back(hechas.back());
        hechas.pop_back();
    };
    auto rehaz = [&] {
        bool franja = false;
        const auto t = dibujo::RehazFigura(franja);
        ASSERT_EQ(t.has_value(), !deshechas.empty());
        if (!t) return;
        hechas.push_back(deshechas.back());
        deshechas.pop_back();
    };
    auto mira = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        ASSERT_EQ(dibujo::FigurasHechas(), hechas.size());
        ASSERT_EQ(dibujo::FigurasDeshechas(), deshechas.size());
        ASSERT_TRUE(Pantalla() == DeNuevo(hechas)) << hechas.size() << " hechas";
    };
    // Más trabajo del que cubren las instantáneas que caben (uno de cada
    // diez es un relleno, que pesa 64), con tandas de deshacer que bajan
    // lejos y vuelven.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (int i = 0; i < 1500; ++i) nueva();
        mira("tras las nuevas");
        for (int i = 0; i < 600; ++i) deshaz();
        mira("tras deshacer");
        for (int i = 0; i < 300; ++i) rehaz();
        mira("tras rehacer");
        for (int i = 0; i < 200; ++i) {
            const int q = std::uniform_int_distribution<int>(0, 2)(azar);
            if (q == 0) nueva(); else if (q == 1) deshaz(); else rehaz();
        }
        mira("tras la mezcla");
    }
    // Llenas: han salido instantáneas para que entraran otras.
    EXPECT_GT(dibujo::MemoriaInstantaneas(), std::size_t{7} << 20);
    EXPECT_LE(dibujo::MemoriaInstantaneas(), std::size_t{8} << 20);
    // Hasta el principio, por donde las instantáneas ya están espaciadas.
    for (int k = 1; !hechas.empty(); ++k) {
        deshaz();
        if (k % 25 == 0) mira("bajando hasta el principio");
    }
    mira("todo deshecho");
    EXPECT_FALSE(dibujo::DeshazFigura());
}

}  // namespace
