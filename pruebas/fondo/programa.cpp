// fondo --programa: el programa generado se compila contra la biblioteca
// instalada en un prefijo temporal, con pkg-config y con CMake, y dibuja lo
// mismo que fondo --png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "apoyo/sesion.h"

namespace pruebas {
namespace {

namespace fs = std::filesystem;

// Gives the exit status of the shell command, or -1 when it did not end normally, for example on a
// signal, so that comparing with 0 covers both kinds of failure.
int orden(const std::string& o) {
    const int r = std::system(o.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

TEST(Programa, CompiladoConPkgConfigYConCMakeDibujaLoMismoQueFondo) {
    Sesion s;
    const std::string dir = s.dir().string();
    // There are two drawings, each opened by cleardevice, and the last is the one expected. The
    // first uses only colour 4, so the two cannot be confused.
    s.escribe("r.txt",
              "\tcleardevice();\n\tsetcolor(4);\n\tsetlinestyle(1,0,3);\n\trectangle(10,10,300,200);\n"
              "\tcleardevice();\n\tsetfillstyle(9,2);\n\tbar(0,0,639,479);\n\tsetcolor(14);\n"
              "\tcircle(320,240,100);\n\tsetfillstyle(1,14);\n\tfloodfill(320,240,14);\n"
              "\tsetcolor(15);\n\tsetlinestyle(4,61680,1);\n\tline(0,479,639,0);\n\tputpixel(5,5,12);\n"
              "\tsetfillstyle(3,5);\n\tbar3d(400,300,500,400,15,1);\n\tellipse(100,400,30,300,80,40);\n");
    // One run writes both the picture and the program, so both come from the same reading of the
    // record.
    const Resultado f = s.ejecuta_sin_guion("fondo", {"r.txt", "--png", "esperado.png", "--programa", "mi_fondo.cpp"});
    ASSERT_EQ(f.estado, 0) << f.errores;

    const std::string construccion = fs::path(DIR_BIN).parent_path().string();
    const std::string prefijo = dir + "/prefijo";
    ASSERT_EQ(orden("cmake --install '" + construccion + "' --prefix '" + prefijo +
                    "' --component desarrollo > '" + dir + "/instala.txt' 2>&1"),
              0)
        << s.lee("instala.txt");

    // The .pc file is searched for because its directory under the prefix depends on the
    // installation. The source goes before the libraries because a linker takes from a static
    // library only what is already pending.
    ASSERT_EQ(orden("cd '" + dir + "' && " COMPILADOR " " BANDERAS_USUARIO " mi_fondo.cpp $(PKG_CONFIG_PATH=$(dirname $(find '" +
                    prefijo + "' -name pintolar.pc)) pkg-config --cflags --libs pintolar) -o con_pkgconfig > pc.txt 2>&1"),
              0)
        << s.lee("pc.txt");

    fs::create_directories(s.dir() / "cm");
    s.escribe("cm/CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\nproject(mi_fondo CXX)\nfind_package(Pintolar REQUIRED)\n"
              "add_executable(con_cmake ../mi_fondo.cpp)\ntarget_link_libraries(con_cmake PRIVATE Pintolar::pintolar)\n");
    // The user flags go to compiling and linking alike, since some, such as the sanitizers, are
    // needed in both.
    ASSERT_EQ(orden("cd '" + dir + "' && cmake -S cm -B cm/b -DCMAKE_CXX_COMPILER=" COMPILADOR
                    " '-DCMAKE_CXX_FLAGS=" BANDERAS_USUARIO "' '-DCMAKE_EXE_LINKER_FLAGS=" BANDERAS_USUARIO
                    "' '-DCMAKE_PREFIX_PATH=" + prefijo + "' > cm.txt 2>&1 && cmake --build cm/b >> cm.txt 2>&1"),
              0)
        << s.lee("cm.txt");

    s.escribe("g.txt", "captura c.png\ntecla a\n");
    const Captura esperada = s.captura("esperado.png");
    for (const std::string programa : {"./con_pkgconfig", "cm/b/con_cmake"}) {
        SCOPED_TRACE(programa);
        // Without this, the second program could pass with the capture left by the first.
        fs::remove(s.dir() / "c.png");
        ASSERT_EQ(orden("cd '" + dir + "' && " + programa + " --guion g.txt < /dev/null > sal.txt 2>&1"), 0)
            << s.lee("sal.txt");
        const Captura c = s.captura("c.png");
        EXPECT_EQ(c.colores, esperada.colores);
    }
    // Equality alone would also hold if both sides drew the first block. The filled circle of
    // radius 100 gives some 31,000 yellow pixels, far above the limit.
    EXPECT_GT(esperada.cuenta(0, 0, 639, 479, AMARILLO), 1000) << "el segundo dibujo, no el primero";
}

}  // namespace
}  // namespace pruebas
