// La cola de la grabación por dentro: lo que no cupo se escribe en orden en
// cuanto hay sitio, y el recorte (deshacer) vuelve fichero y cola a una
// longitud lógica sin dejar media línea.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apoyo/disco.h"
#include "apoyo/sesion.h"
#include "dibujo/grabacion.h"

namespace pruebas {
namespace {

namespace fs = std::filesystem;

std::string lee(const fs::path& f) {
    std::ifstream e(f, std::ios::binary);
    std::stringstream s;
    s << e.rdbuf();
    return s.str();
}

// Un disco de 16 kB de verdad (un tmpfs), con el registro r.txt en él.
class ColaDeGrabacion : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(disco);
        if (const std::string e = monta_disco_pequeno(disco, 16); !e.empty())
            GTEST_SKIP() << "no se puede montar un tmpfs pequeño (" << e << "): hace falta ser root";
    }
    Sesion s;
    const fs::path disco = s.dir() / "disco";
    const std::string f = (disco / "r.txt").string();
};

TEST_F(ColaDeGrabacion, LoQueNoCupoSeEscribeEnOrdenAlHaberSitio) {
    std::string motivo;
    ASSERT_EQ(dibujo::AbreGrabacion(f.c_str(), motivo), dibujo::AperturaGrabacion::Abierta);
    dibujo::AnadeAGrabacion("\tcleardevice();\n");
    llena_disco(disco / "relleno");
    const std::string figura = "\tsetcolor(4);\n\t" + std::string(5000, ' ') + "bar(1,2,3,4);\n";
    dibujo::AnadeAGrabacion(figura);
    dibujo::AnadeAGrabacion("\tputpixel(1,1,1);\n");
    EXPECT_EQ(dibujo::SentenciasSinGrabar(), 3);
    EXPECT_EQ(dibujo::AvisoDeGrabacion(), "No se pudo grabar: disco lleno");
    EXPECT_EQ(lee(f), "\tcleardevice();\n");
    EXPECT_EQ(dibujo::PosicionGrabacion(), static_cast<std::int64_t>(16 + figura.size() + 18));

    fs::remove(disco / "relleno");
    dibujo::AnadeAGrabacion("\tcircle(5,5,5);\n");
    EXPECT_EQ(dibujo::SentenciasSinGrabar(), 0);
    EXPECT_EQ(dibujo::AvisoDeGrabacion(), "");
    EXPECT_EQ(lee(f), "\tcleardevice();\n" + figura + "\tputpixel(1,1,1);\n\tcircle(5,5,5);\n");
}

TEST_F(ColaDeGrabacion, RecortarVuelveFicheroYColaAUnaPosicion) {
    {
        std::ofstream o(f, std::ios::binary);
        o << "// sin salto";  // lo añadido va en una línea nueva
    }
    std::string motivo;
    ASSERT_EQ(dibujo::AbreGrabacion(f.c_str(), motivo), dibujo::AperturaGrabacion::Abierta);
    const std::int64_t vacio = dibujo::PosicionGrabacion();
    dibujo::AnadeAGrabacion("\tcleardevice();\n");
    const std::int64_t uno = dibujo::PosicionGrabacion();
    dibujo::AnadeAGrabacion("\tbar(1,2,3,4);\n");
    const std::int64_t dos = dibujo::PosicionGrabacion();
    llena_disco(disco / "relleno");
    const std::string grande = "\t" + std::string(6000, ' ') + "putpixel(1,1,1);\n";
    dibujo::AnadeAGrabacion(grande);
    dibujo::AnadeAGrabacion("\tcircle(5,5,5);\n");
    ASSERT_EQ(dibujo::SentenciasSinGrabar(), 2);

    // Dentro de la cola: se va lo último de ella.
    dibujo::RecortaGrabacion(dos + static_cast<std::int64_t>(grande.size()));
    EXPECT_EQ(dibujo::SentenciasSinGrabar(), 1);
    // Dentro del fichero: la cola entera y la cola del fichero.
    dibujo::RecortaGrabacion(uno);
    EXPECT_EQ(dibujo::SentenciasSinGrabar(), 0);
    EXPECT_EQ(dibujo::PosicionGrabacion(), uno);
    EXPECT_EQ(lee(f), "// sin salto\n\tcleardevice();\n");
    // Hasta el principio: el salto que separaba del comentario se va y vuelve a hacer falta.
    dibujo::RecortaGrabacion(vacio);
    EXPECT_EQ(lee(f), "// sin salto");
    fs::remove(disco / "relleno");
    dibujo::AnadeAGrabacion("\tline(1,1,2,2);\n");
    EXPECT_EQ(lee(f), "// sin salto\n\tline(1,1,2,2);\n");
}

}  // namespace
}  // namespace pruebas
