// Capturas PNG: indexadas con la paleta, y se leen de vuelta como los mismos colores.
#include "plataforma/graficos/png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "apoyo/sesion.h"
#include "lienzo.h"

namespace pruebas::graficos {
namespace {

namespace fs = std::filesystem;

class Capturas : public Lienzo {
protected:
    void SetUp() override {
        Lienzo::SetUp();
        dir_ = fs::temp_directory_path() / ("pintolar_png_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Capturas, SeLeeDeVueltaComoLosMismosColores) {
    fondo_variado();
    setfillstyle(9, 14);
    bar(0, 100, 639, 200);
    setcolor(5);
    circle(320, 240, 100);
    const fs::path ruta = dir_ / "x.png";
    std::string error;
    ASSERT_TRUE(plataforma::graficos::escribe_png(plataforma::pantalla(), ruta, &error)) << error;

    pruebas::Captura c;
    ASSERT_TRUE(pruebas::lee_captura(ruta, c));
    ASSERT_EQ(c.ancho, 640);
    ASSERT_EQ(c.alto, 480);
    EXPECT_EQ(c.colores, copia_pantalla());

    // Es un PNG de paleta cuyos índices son los números de color.
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_info(png, info);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
    png_colorp paleta = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &paleta, &n);
    ASSERT_EQ(n, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(paleta[i].red, plataforma::PALETA[static_cast<std::size_t>(i)].r) << i;
        EXPECT_EQ(paleta[i].green, plataforma::PALETA[static_cast<std::size_t>(i)].g) << i;
        EXPECT_EQ(paleta[i].blue, plataforma::PALETA[static_cast<std::size_t>(i)].b) << i;
    }
    png_set_packing(png);
    std::vector<png_byte> fila(640);
    png_read_row(png, fila.data(), nullptr);  // fila 0: las franjas de cada color
    for (int k = 0; k < 16; ++k) EXPECT_EQ(fila[static_cast<std::size_t>(k * 40 + 3)], k);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
}

TEST_F(Capturas, SiNoPuedeEscribirLoDiceYNoDejaNada) {
    const fs::path ruta = dir_ / "no_existe" / "x.png";
    std::string error;
    EXPECT_FALSE(plataforma::graficos::escribe_png(plataforma::pantalla(), ruta, &error));
    EXPECT_NE(error.find("No se pudo escribir la captura"), std::string::npos) << error;
    EXPECT_NE(error.find(ruta.string()), std::string::npos) << error;
    EXPECT_NE(error.find(": no existe"), std::string::npos) << "el motivo, en español: " << error;
    EXPECT_FALSE(fs::exists(ruta));
}

}  // namespace
}  // namespace pruebas::graficos
