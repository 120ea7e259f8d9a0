// Apoyo de las pruebas de la biblioteca gráfica: pantalla recién iniciada y
// trozos de ella como rejillas de texto.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/graficos.h"
#include "plataforma/graficos/biblioteca.h"
#include "plataforma/pantalla.h"

namespace pruebas::graficos {

// Cada prueba empieza como tras initgraph, sin anfitrión.
class Lienzo : public ::testing::Test {
protected:
    void SetUp() override { plataforma::graficos::reinicia(); }
};

// Además, una carpeta temporal propia de la prueba para lo que escribe; se
// borra al acabar.
class LienzoConCarpeta : public Lienzo {
protected:
    void SetUp() override {
        Lienzo::SetUp();
        const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("pintolar_" + std::string(prueba->test_suite_name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Un carácter por color: '.' el 0, '#' el 15, '1'..'9' y 'a'..'e' el resto.
inline char letra(int color) {
    if (color == 0) return '.';
    if (color == 15) return '#';
    return static_cast<char>(color < 10 ? '0' + color : 'a' + color - 10);
}

// El rectángulo de w x h píxeles desde (x, y), una fila por línea.
inline std::string rejilla(int x, int y, int w, int h) {
    std::string s;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) s += letra(getpixel(i, j));
        s += '\n';
    }
    return s;
}

// Las filas esperadas, en el mismo formato que rejilla().
inline std::string filas(const std::vector<std::string>& f) {
    std::string s;
    for (const auto& l : f) s += l + '\n';
    return s;
}

// Píxeles del color c en el rectángulo inclusivo; sin rectángulo, en toda la pantalla.
inline int cuenta(int c, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += getpixel(x, y) == c;
    return n;
}

inline std::vector<std::uint8_t> copia_pantalla() {
    const auto& p = plataforma::pantalla().pixeles;
    return {p.begin(), p.end()};
}

// Pinta un fondo con todos los colores, para ver qué cambia una figura.
inline void fondo_variado() {
    for (int c = 0; c < 16; ++c) {
        setfillstyle(1, c);
        bar(c * 40, 0, c * 40 + 39, 479);
    }
    setfillstyle(1, 15);
}

}  // namespace pruebas::graficos
