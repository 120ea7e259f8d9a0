// Las órdenes de make de la carpeta del proyecto, como las da quien llega.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoyo/sesion.h"
#include "instalado.h"

namespace fs = std::filesystem;
using instalado::comillas;

namespace {

std::string make(const std::string& argumentos) {
    return "make -s -C " + comillas(DIR_FUENTES) + " " + argumentos;
}

}  // namespace

// Una configuración que se paró a medias (aquí, sin encontrar SDL) deja la
// caché y ningún fichero de compilación: el make siguiente la termina.
TEST(Make, ConfiguraLoQueSeQuedoAMedias) {
    pruebas::Sesion s;
    const fs::path build = s.dir() / "build";
    const auto fallida = instalado::ejecuta("PKG_CONFIG_LIBDIR=/no/existe cmake -S " + comillas(DIR_FUENTES) +
                                            " -B " + comillas(build.string()) + " -DBUILD_TESTING=OFF");
    ASSERT_NE(fallida.estado, 0) << fallida.salida;
    ASSERT_TRUE(fs::exists(build / "CMakeCache.txt"));
    ASSERT_FALSE(fs::exists(build / "Makefile"));

    const auto r = instalado::ejecuta(make("configura BUILD=" + comillas(build.string())));
    EXPECT_EQ(r.estado, 0) << r.salida;
    EXPECT_TRUE(fs::exists(build / "Makefile"));
}

// make run abre dibujo como la entrada de menú: lo dibujado queda en
// fondos.txt de la carpeta de trabajo, y la vez siguiente sigue ahí y se
// añade. (Con un guion en lugar de la ventana, y sin volver a compilar.)
TEST(Make, RunGuardaElDibujoYLoSigue) {
    pruebas::Sesion s;
    const fs::path dibujos = s.dir() / "dibujos";
    const std::string dibuja = "clic 319 180\nclic 396 458\nclic 100 100\nclic 200 150\nfin\n";
    s.escribe("primera.txt", "tecla intro\n" + dibuja);  // el aviso de opciones.dat de la primera vez
    s.escribe("segunda.txt", dibuja);
    for (const char* guion : {"primera.txt", "segunda.txt"}) {
        SCOPED_TRACE(guion);
        const auto r = instalado::ejecuta(make("-o all run BUILD=" + comillas(DIR_CONSTRUCCION) + " DIBUJOS=" +
                                               comillas(dibujos.string()) + " ARGS=" +
                                               comillas("--guion " + (s.dir() / guion).string())) +
                                          " </dev/null");
        EXPECT_EQ(r.estado, 0) << r.salida;
    }
    EXPECT_TRUE(fs::exists(dibujos / "opciones.dat"));
    // Un solo bloque, con la barra de cada vez.
    const std::string fondos = s.lee("dibujos/fondos.txt");
    const std::string barra = "\tbar(100,100,200,150);\n";
    EXPECT_TRUE(fondos.starts_with("\tcleardevice();\n")) << fondos;
    EXPECT_EQ(fondos.find("cleardevice", 2), std::string::npos) << fondos;
    EXPECT_NE(fondos.find(barra), fondos.rfind(barra)) << fondos;
    EXPECT_TRUE(fondos.ends_with(barra)) << fondos;
}
