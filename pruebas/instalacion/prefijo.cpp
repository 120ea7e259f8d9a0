// cmake --install en un prefijo temporal: todo lo que se instala está en su
// sitio y los programas instalados funcionan desde una carpeta vacía.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "apoyo/sesion.h"
#include "instalado.h"

namespace fs = std::filesystem;
using instalado::comillas;

TEST(Instalacion, PrefijoTemporalCompletoYQueFunciona) {
    pruebas::Sesion s;
    const fs::path prefijo = s.dir() / "otro prefijo";
    const auto o = instalado::ejecuta(std::string(ORDEN_CMAKE) + " --install " + comillas(DIR_CONSTRUCCION) +
                                      " --prefix " + comillas(prefijo.string()));
    ASSERT_EQ(o.estado, 0) << o.salida;

    // Stem shared by the desktop entries, the metainfo and the icons; renaming it in the
    // installation means changing it here too.
    const std::string id = "io.github.pintolar.Pintolar";
    // The size is explicit: an extra entry does not compile until 19 is raised, and a missing one
    // leaves an empty string, which names the prefix folder itself and fails the check.
    const std::array<std::string, 19> ficheros{
        "bin/dibujo",
        "bin/pant",
        "bin/pantalla",
        "share/pintolar/Ayuda.dat",
        "share/pintolar/AYUDA.HLP",
        "share/applications/" + id + ".desktop",
        "share/applications/" + id + ".pant.desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man1/dibujo.1.gz",
        "share/man/man1/pant.1.gz",
        "share/man/man1/pantalla.1.gz",
        "share/man/man5/pintolar-guion.5.gz",
        "share/doc/pintolar/README.md",
        "share/doc/pintolar/LICENSE",
        "share/doc/pintolar/CHANGELOG.md",
        "share/doc/pintolar/copyright",
        "share/doc/pintolar/changelog.gz",
        "share/icons/hicolor/16x16/apps/" + id + ".png",
        "share/icons/hicolor/256x256/apps/" + id + ".png",
    };
    // EXPECT lets one run report every missing file. Files outside the list are not noticed.
    for (const auto& f : ficheros) EXPECT_TRUE(fs::is_regular_file(prefijo / f)) << f;

    // Cada icono tiene el tamaño de su carpeta.
    for (const int n : {16, 32, 48, 64, 128, 256}) {
        // For n = 48 the path is share/icons/hicolor/48x48/apps/ plus the id. This loop also
        // covers the four sizes absent from the list above.
        const std::string lado = std::to_string(n);
        pruebas::Captura c;
        const auto ruta = prefijo / "share/icons/hicolor" / (lado + "x" + lado) / "apps" / (id + ".png");
        // An unreadable icon ends the test here, since its width and height would mean nothing.
        ASSERT_TRUE(pruebas::lee_captura(ruta, c)) << ruta;
        EXPECT_EQ(c.ancho, n);
        EXPECT_EQ(c.alto, n);
    }
    // La licencia del paquete es la del proyecto.
    EXPECT_NE(s.lee("otro prefijo/share/doc/pintolar/copyright").find("Copyright (c) 2026 Los autores de Pintolar"),
              std::string::npos);

    instalado::comprueba_programas(prefijo / "bin");
}
