// fondo --programa: el programa generado se compila contra la biblioteca
// instalada en un prefijo temporal, con pkg-config y con CMake, y dibuja lo
// mismo que fondo --png; su línea de compilación sólo compila, sea cual sea
// el nombre de la salida, y un registro grande compila en partes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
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

// La biblioteca de desarrollo, instalada una vez para todas las pruebas.
class Programa : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        instalada = std::make_unique<Sesion>();
        const std::string dir = instalada->dir().string();
        const std::string construccion = fs::path(DIR_BIN).parent_path().string();
        ASSERT_EQ(orden("cmake --install '" + construccion + "' --prefix '" + dir +
                        "/prefijo' --component desarrollo > '" + dir + "/instala.txt' 2>&1"),
                  0)
            << instalada->lee("instala.txt");
        for (const auto& e : fs::recursive_directory_iterator(instalada->dir()))
            if (e.path().filename() == "pintolar.pc") pkgconfig = e.path().parent_path().string();
        ASSERT_FALSE(pkgconfig.empty());
    }
    static void TearDownTestSuite() { instalada.reset(); }

    // Ejecuta la línea de compilación del comentario del programa tal cual,
    // en la carpeta de la sesión, con más banderas al final.
    int compila_como_dice(const std::string& programa, const std::string& banderas) {
        const std::string texto = s.lee(programa);
        const std::string marca = "\n// Se compila con: ";
        const auto i = texto.find(marca), fin = texto.find('\n', i + 1);
        EXPECT_NE(i, std::string::npos) << texto.substr(0, 400);
        if (i == std::string::npos) return -1;
        s.escribe("linea.sh", texto.substr(i + marca.size(), fin - i - marca.size()) + " " + banderas + "\n");
        return orden("cd '" + s.dir().string() + "' && PKG_CONFIG_PATH='" + pkgconfig +
                     "' sh linea.sh > compila.txt 2>&1");
    }

    // La captura del programa compilado `ejecutable`, tras dibujar y antes de su tecla.
    Captura ejecuta(const std::string& ejecutable) {
        s.escribe("g.txt", "captura c.png\ntecla a\n");
        fs::remove(s.dir() / "c.png");
        EXPECT_EQ(orden("cd '" + s.dir().string() + "' && " + ejecutable + " --guion g.txt < /dev/null > sal.txt 2>&1"),
                  0)
            << s.lee("sal.txt");
        return s.captura("c.png");
    }

    static inline std::unique_ptr<Sesion> instalada;
    static inline std::string pkgconfig;  // la carpeta de pintolar.pc
    Sesion s;
};

TEST_F(Programa, CompiladoConPkgConfigYConCMakeDibujaLoMismoQueFondo) {
    const std::string dir = s.dir().string();
    s.escribe("r.txt",
              "\tcleardevice();\n\tsetcolor(4);\n\tsetlinestyle(1,0,3);\n\trectangle(10,10,300,200);\n"
              "\tcleardevice();\n\tsetfillstyle(9,2);\n\tbar(0,0,639,479);\n\tsetcolor(14);\n"
              "\tcircle(320,240,100);\n\tsetfillstyle(1,14);\n\tfloodfill(320,240,14);\n"
              "\tsetcolor(15);\n\tsetlinestyle(4,61680,1);\n\tline(0,479,639,0);\n\tputpixel(5,5,12);\n"
              "\tsetfillstyle(3,5);\n\tbar3d(400,300,500,400,15,1);\n\tellipse(100,400,30,300,80,40);\n");
    const Resultado f = s.ejecuta_sin_guion("fondo", {"r.txt", "--png", "esperado.png", "--programa", "mi_fondo.cpp"});
    ASSERT_EQ(f.estado, 0) << f.errores;
    // Un registro pequeño se lee de corrido en main, sin partes.
    EXPECT_NE(s.lee("mi_fondo.cpp").find("\tIniModoGrafico();\n\tcleardevice();\n\tsetfillstyle(9,2);\n"),
              std::string::npos)
        << s.lee("mi_fondo.cpp");
    EXPECT_NE(s.lee("mi_fondo.cpp").find("// Se compila con: g++ mi_fondo.cpp $(pkg-config"), std::string::npos);

    ASSERT_EQ(compila_como_dice("mi_fondo.cpp", BANDERAS_USUARIO " -o con_pkgconfig"), 0) << s.lee("compila.txt");

    fs::create_directories(s.dir() / "cm");
    s.escribe("cm/CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\nproject(mi_fondo CXX)\nfind_package(Pintolar REQUIRED)\n"
              "add_executable(con_cmake ../mi_fondo.cpp)\ntarget_link_libraries(con_cmake PRIVATE Pintolar::pintolar)\n");
    ASSERT_EQ(orden("cd '" + dir + "' && cmake -S cm -B cm/b -DCMAKE_CXX_COMPILER=" COMPILADOR
                    " '-DCMAKE_CXX_FLAGS=" BANDERAS_USUARIO "' '-DCMAKE_EXE_LINKER_FLAGS=" BANDERAS_USUARIO
                    "' '-DCMAKE_PREFIX_PATH=" + instalada->dir().string() + "/prefijo' > cm.txt 2>&1 && "
                    "cmake --build cm/b >> cm.txt 2>&1"),
              0)
        << s.lee("cm.txt");

    const Captura esperada = s.captura("esperado.png");
    for (const std::string programa : {"./con_pkgconfig", "cm/b/con_cmake"}) {
        SCOPED_TRACE(programa);
        EXPECT_EQ(ejecuta(programa).colores, esperada.colores);
    }
    EXPECT_GT(esperada.cuenta(0, 0, 639, 479, AMARILLO), 1000) << "el segundo dibujo, no el primero";
}

// Cualquier nombre que fondo admite da un programa que compila con todos los
// avisos como errores, y una línea de compilación que, pegada en un shell, no
// ejecuta nada más. El grande pasa de una parte a la siguiente con los
// ajustes puestos, y el programa dibuja lo mismo que fondo --png.
TEST_F(Programa, NombresHostilesYRegistrosGrandesCompilanSinAvisosYDibujanLoMismo) {
    std::string grande = "\tcleardevice();\n";
    for (int i = 0; i < 2500; ++i) {
        switch (i % 5) {
        case 0: grande += "\tsetcolor(" + std::to_string(i / 5 % 15 + 1) + ");\n"; break;
        case 1: grande += "\tline(" + std::to_string(i % 640) + ",0,639," + std::to_string(i % 480) + ");\n"; break;
        case 2: grande += "\tsetfillstyle(" + std::to_string(i % 12) + "," + std::to_string(i % 16) + ");\n"; break;
        case 3: grande += "\tbar(" + std::to_string(i % 600) + "," + std::to_string(i % 440) + "," +
                          std::to_string(i % 600 + 25) + "," + std::to_string(i % 440 + 15) + ");\n"; break;
        default: grande += "\tcircle(" + std::to_string(i * 7 % 640) + "," + std::to_string(i * 3 % 480) + ",9);\n";
        }
    }
    s.escribe("grande.txt", grande);

    struct Caso {
        const char* nombre;
        const char* registro;
    };
    // El trigrafo de la barra no cabe en un nombre de fichero: va en la carpeta del
    // registro, que sale en el primer comentario.
    fs::create_directories(s.dir() / "d?\?");
    s.escribe("d?\?/r.txt", "setcolor(2);\nbar(1,1,5,5);\n");
    const Caso casos[] = {
        {"a?\?=b?\?(c?\?)d?\?'e?\?<f?\?!g?\?>h?\?-i?\?\?=j.cpp", "d?\?/r.txt"},
        {"x$(touch MAL1)`touch MAL2`;touch MAL3;'\"\\ >MAL4 &|*~#ñ¡ ?\? ?\?=.cpp", "grande.txt"},
        {"-MAL5.cpp", "d?\?/r.txt"},
        // Sin la extensión de un fuente, g++ lo enlazaría o lo precompilaría.
        {"sin_extension", "d?\?/r.txt"},
        {"fondo.h", "d?\?/r.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Resultado f = s.ejecuta_sin_guion("fondo", {c.registro, "--png", "esperado.png", "--programa", c.nombre});
        ASSERT_EQ(f.estado, 0) << f.errores;
        ASSERT_EQ(compila_como_dice(c.nombre, "-Wall -Wextra -Werror " BANDERAS_USUARIO " -o prog"), 0)
            << s.lee("compila.txt") << s.lee(c.nombre).substr(0, 600);
        for (const char* mal : {"MAL1", "MAL2", "MAL3", "MAL4"})
            EXPECT_FALSE(s.existe(mal)) << mal << " lo ha hecho la línea de compilación";
        EXPECT_EQ(ejecuta("./prog").colores, s.captura("esperado.png").colores);
        fs::remove(s.dir() / "prog");
    }
    const std::string texto = s.lee(casos[1].nombre);
    EXPECT_NE(texto.find("\nstatic void DibujaParte3() {\n"), std::string::npos) << "2501 sentencias, en tres partes";
    EXPECT_NE(texto.find("\tDibujaParte1();\n\tDibujaParte2();\n\tDibujaParte3();\n\tgetch();"), std::string::npos);
    EXPECT_GT(s.captura("esperado.png").cuenta(0, 0, 639, 479, NEGRO), 1000);
}

// Hasta 1000 sentencias van en main, como se leen; con una más, en partes de
// 1000, y la última parte lleva lo que sobra.
TEST_F(Programa, LasPartesEmpiezanPasadasLasMilSentencias) {
    for (const int n : {1000, 1001}) {
        SCOPED_TRACE(n);
        std::string r;
        for (int i = 0; i < n; ++i) r += "putpixel(" + std::to_string(i % 640) + ",1,2);\n";
        s.escribe("r.txt", r);
        const Resultado f = s.ejecuta_sin_guion("fondo", {"r.txt", "--programa", "p.cpp"});
        ASSERT_EQ(f.estado, 0) << f.errores;
        const std::string texto = s.lee("p.cpp");
        if (n == 1000) {
            EXPECT_EQ(texto.find("DibujaParte"), std::string::npos);
            EXPECT_NE(texto.find("\tIniModoGrafico();\n\tputpixel(0,1,2);\n"), std::string::npos);
        } else {
            EXPECT_NE(texto.find("\tputpixel(359,1,2);\n}\n\nstatic void DibujaParte2() {\n\tputpixel(360,1,2);\n}\n"),
                      std::string::npos);
            EXPECT_NE(texto.find("\tDibujaParte1();\n\tDibujaParte2();\n\tgetch();"), std::string::npos);
        }
    }
}

// Un nombre que no se puede poner entero en el programa (bytes de control,
// texto que no es UTF-8, los caracteres que invierten el sentido del texto)
// no se admite: estado 2 y ningún fichero.
TEST_F(Programa, NombresQueNoSonTextoNoSeAdmiten) {
    s.escribe("r.txt", "bar(1,1,5,5);\n");
    for (const std::string nombre : {"a\nb.cpp", "a\x1b[31mb.cpp", "a\xff.cpp", "a\xc3.cpp", "a\u202eppc.b", "a\u0085.cpp"}) {
        SCOPED_TRACE(nombre);
        const Resultado f = s.ejecuta_sin_guion("fondo", {"r.txt", "--programa", nombre});
        EXPECT_EQ(f.estado, 2);
        EXPECT_NE(f.errores.find("lleva caracteres de control o bytes que no son UTF-8"), std::string::npos) << f.errores;
        EXPECT_FALSE(s.existe(nombre));
    }
}

}  // namespace
}  // namespace pruebas
