// --carpeta y --carpeta-personal: la carpeta de trabajo se crea si falta y
// lo que no se puede usar es un error con estado 2 antes de abrir nada.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apoyo/sesion.h"

namespace fs = std::filesystem;

namespace {

// La sesión más corta de dibujo que crea opciones.dat: la tecla del aviso.
const std::string CREA_OPCIONES = "tecla x\nfin\n";

}  // namespace

TEST(Carpeta, SeCreaConSusPadresOFallaConEstadoDos) {
    enum class Prepara { nada, fichero, padre_de_solo_lectura };
    struct Caso {
        const char* nombre;
        Prepara prepara;
        const char* carpeta;  // relativa a la sesión
        int estado;
        const char* error;  // lo que dice la salida de errores
    };
    const std::vector<Caso> casos{
        {"anidada nueva", Prepara::nada, "a/b/c", 0, ""},
        {"sobre un fichero", Prepara::fichero, "f", 2, "dibujo: no se puede usar la carpeta «f»: no es una carpeta\n"},
        {"bajo un fichero", Prepara::fichero, "f/g", 2, "una parte de la ruta no es una carpeta"},
        {"padre de sólo lectura", Prepara::padre_de_solo_lectura, "ro/nueva", 2, "«ro/nueva»: permiso denegado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        s.escribe("guion.txt", CREA_OPCIONES);
        std::string programa = "dibujo";
        std::vector<std::string> args{"--carpeta", c.carpeta, "--guion", (s.dir() / "guion.txt").string()};
        if (c.prepara == Prepara::fichero) s.escribe("f", "no soy una carpeta");
        if (c.prepara == Prepara::padre_de_solo_lectura) {
            fs::create_directory(s.dir() / "ro");
            fs::permissions(s.dir() / "ro", fs::perms(0555));
            fs::permissions(s.dir(), fs::perms(0755));
            // root no respeta los permisos: el programa corre como nobody.
            if (::geteuid() == 0) {
                args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                           (fs::path(DIR_BIN) / "dibujo").string()});
                programa = "/usr/bin/setpriv";
            }
        }
        const auto r = s.ejecuta_sin_guion(programa, args);
        EXPECT_EQ(r.estado, c.estado) << r.errores;
        if (c.estado == 0) {
            EXPECT_EQ(r.errores, "");
            EXPECT_TRUE(s.existe(std::string(c.carpeta) + "/opciones.dat"));
            struct stat st{};
            ASSERT_EQ(::stat((s.dir() / "a").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0755u);
        } else {
            EXPECT_NE(r.errores.find(c.error), std::string::npos) << r.errores;
            EXPECT_FALSE(s.existe("opciones.dat"));
        }
    }
}

// La carpeta de imágenes sale de user-dirs.dirs (la última línea válida manda,
// $HOME se sustituye); sin ella, la carpeta personal.
TEST(Carpeta, PersonalSegunUserDirs) {
    struct Caso {
        const char* nombre;
        const char* user_dirs;  // nullptr: sin fichero
        const char* esperada;   // relativa a HOME
    };
    const std::vector<Caso> casos{
        {"sin fichero", nullptr, "Pintolar"},
        {"con $HOME", "# comentario\nXDG_PICTURES_DIR=\"$HOME/Imágenes\"\n", "Imágenes/Pintolar"},
        {"la última manda", "XDG_PICTURES_DIR=\"$HOME/Uno\"\nXDG_PICTURES_DIR=\"$HOME/Dos\"\n", "Dos/Pintolar"},
        {"otra variable", "XDG_MUSIC_DIR=\"$HOME/Música\"\n", "Pintolar"},
        {"desactivada", "XDG_PICTURES_DIR=\"$HOME/\"\n", "Pintolar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        const fs::path casa = s.dir() / "casa";
        fs::create_directories(casa / ".config");
        if (c.user_dirs) s.escribe("casa/.config/user-dirs.dirs", c.user_dirs);
        s.escribe("guion.txt", CREA_OPCIONES);
        const auto r = s.ejecuta_sin_guion(
            "/usr/bin/env", {"-u", "XDG_CONFIG_HOME", "HOME=" + casa.string(), (fs::path(DIR_BIN) / "dibujo").string(),
                             "--carpeta-personal", "--guion", (s.dir() / "guion.txt").string()});
        EXPECT_EQ(r.estado, 0) << r.errores;
        EXPECT_TRUE(fs::is_regular_file(casa / c.esperada / "opciones.dat"));
    }
}
