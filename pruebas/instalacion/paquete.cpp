// El paquete de Debian: se construye con CPack, lintian no le ve errores, y
// desempaquetado en una carpeta cualquiera sus programas funcionan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoyo/sesion.h"
#include "instalado.h"
#include "plataforma/sistema/version.h"

namespace fs = std::filesystem;
using instalado::comillas;
using instalado::ejecuta;

// Builds the Debian package into the session folder, checks its control fields and lintian's
// report, then unpacks it and runs its programs from there. Each stage needs what the previous one
// produced, so the ASSERT checks stop the test when the build, the file or the unpacking fails.
TEST(Paquete, SeConstruyeSinErroresDeLintianYFuncionaDesempaquetado) {
    pruebas::Sesion s;
    const auto hecho = ejecuta("cd " + comillas(DIR_CONSTRUCCION) + " && " + ORDEN_CPACK + " -G DEB -B " +
                               comillas((s.dir() / "paquete").string()));
    ASSERT_EQ(hecho.estado, 0) << hecho.salida;
    // dpkg ends its answer with a newline that would become part of the file name: "amd64\n" must
    // give a path ending in _amd64.deb.
    auto arquitectura = ejecuta("dpkg --print-architecture").salida;
    while (!arquitectura.empty() && arquitectura.back() == '\n') arquitectura.pop_back();
    const fs::path deb =
        s.dir() / "paquete" / ("pintolar_" + std::string(plataforma::VERSION) + "_" + arquitectura + ".deb");
    ASSERT_TRUE(fs::is_regular_file(deb)) << hecho.salida;

    const auto campos = ejecuta("dpkg-deb -f " + comillas(deb) + " Package Section Depends Description");
    EXPECT_NE(campos.salida.find("Package: pintolar\n"), std::string::npos) << campos.salida;
    EXPECT_NE(campos.salida.find("Section: graphics\n"), std::string::npos) << campos.salida;
    // These are substring searches, so a version constraint or a longer name such as
    // libpng16-16t64 also matches.
    for (const char* dep : {"hershey-fonts-data", "libsdl2-2.0-0", "libpng16-16", "libc6"})
        EXPECT_NE(campos.salida.find(dep), std::string::npos) << dep << "\n" << campos.salida;

    const auto lintian = ejecuta("lintian --allow-root " + comillas(deb));
    // Only lines tagged E: fail the test; warnings carry W: and pass.
    EXPECT_EQ(lintian.salida.find("E: "), std::string::npos) << lintian.salida;

    const fs::path raiz = s.dir() / "raiz";
    // Extracting with -x runs no maintainer scripts and leaves the package database alone, so root
    // is not needed.
    ASSERT_EQ(ejecuta("dpkg-deb -x " + comillas(deb) + " " + comillas(raiz)).estado, 0);
    const auto version = ejecuta(comillas((raiz / "usr/bin/dibujo").string()) + " --version");
    EXPECT_EQ(version.estado, 0);
    EXPECT_EQ(version.salida, "dibujo " + std::string(plataforma::VERSION) + "\n");
    instalado::comprueba_programas(raiz / "usr/bin");
}
