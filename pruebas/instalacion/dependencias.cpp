// El instalador de dependencias sin root y sin sudo: dice la orden exacta que
// hay que dar como root y termina con error, en lugar de fallar a medias.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apoyo/sesion.h"
#include "instalado.h"

namespace fs = std::filesystem;
using instalado::comillas;

TEST(Dependencias, SinRootNiSudoDiceLaOrdenYFalla) {
    pruebas::Sesion s;
    // Un PATH con lo justo: nada instalado, un usuario corriente y sin sudo.
    const fs::path bin = s.dir() / "bin";
    fs::create_directory(bin);
    s.escribe("bin/dpkg-query", "#!/bin/sh\nexit 1\n");
    s.escribe("bin/id", "#!/bin/sh\necho 1000\n");
    for (const char* f : {"bin/dpkg-query", "bin/id"}) fs::permissions(s.dir() / f, fs::perms(0755));
    fs::create_symlink("/bin/grep", bin / "grep");
    const std::string script = (fs::path(DIR_FUENTES) / "scripts/dependencias.sh").string();
    const auto r = instalado::ejecuta("PATH=" + comillas(bin.string()) + " /bin/sh " + comillas(script) + " programas");
    EXPECT_EQ(r.estado, 1) << r.salida;
    EXPECT_NE(r.salida.find("\n  apt-get install -y --no-install-recommends cmake g++ make pkg-config libsdl2-dev "
                            "libx11-dev libpng-dev console-setup-linux hershey-fonts-data\n"),
              std::string::npos)
        << r.salida;
    EXPECT_EQ(r.salida.find("sudo: "), std::string::npos);
}
