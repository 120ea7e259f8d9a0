// Capturas PNG: indexadas con la paleta, y se leen de vuelta como los mismos colores.
#include "plataforma/graficos/png.h"

#include "plataforma/anfitriones/captura.h"
#include "plataforma/sistema/disco.h"

#include <png.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "apoyo/sesion.h"
#include "lienzo.h"

namespace pruebas::graficos {
namespace {

namespace fs = std::filesystem;

class Capturas : public LienzoConCarpeta {};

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

std::string contenido(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> nombres(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Un disco que se llena a media captura: con el límite de tamaño de fichero
// la escritura falla igual que sin espacio, sin montar nada.
TEST_F(Capturas, UnFalloAMediasDejaLaCapturaAnteriorYNingunTemporal) {
    const fs::path ruta = dir_ / "x.png";
    fondo_variado();
    ASSERT_TRUE(plataforma::graficos::escribe_png(plataforma::pantalla(), ruta));
    const std::string anterior = contenido(ruta);
    // Colores revueltos: la nueva no cabe comprimida en el límite.
    std::uint32_t azar = 13;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            azar = azar * 1664525u + 1013904223u;
            putpixel(x, y, static_cast<int>(azar >> 28));
        }

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    rlimit poco = antes;
    poco.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &poco);
    std::string error;
    const bool bien = plataforma::graficos::escribe_png(plataforma::pantalla(), ruta, &error);
    ::setrlimit(RLIMIT_FSIZE, &antes);

    EXPECT_FALSE(bien);
    EXPECT_NE(error.find(": el fichero pasa del tamaño permitido"), std::string::npos) << "en español: " << error;
    EXPECT_TRUE(contenido(ruta) == anterior) << "la captura anterior ha cambiado";
    EXPECT_EQ(nombres(dir_), std::vector<std::string>{"x.png"});
}

// Lo que no es un fichero normal no se escribe ni se borra: una carpeta, un
// FIFO (abrirlo esperaría a un lector) o un dispositivo tras un enlace.
TEST_F(Capturas, LoQueNoEsUnFicheroNormalNoSeToca) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir_ / "carpeta");
    fs::create_symlink("/dev/null", dir_ / "nulo");
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"fifo", ": no es un fichero normal"}, {"carpeta", ": es una carpeta"}, {"nulo", ": no es un fichero normal"}};
    for (const auto& [nombre, motivo] : casos) {
        SCOPED_TRACE(nombre);
        std::string error;
        EXPECT_FALSE(plataforma::graficos::escribe_png(plataforma::pantalla(), dir_ / nombre, &error));
        EXPECT_NE(error.find(motivo), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir_ / "carpeta"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "nulo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(nombres(dir_), (std::vector<std::string>{"carpeta", "fifo", "nulo"}));
}

// Una captura sobre un enlace escribe su destino; la nueva lleva los permisos de la vieja.
TEST_F(Capturas, PorUnEnlaceSeEscribeElDestinoConSusPermisos) {
    fs::create_directory(dir_ / "otra");
    std::ofstream(dir_ / "otra" / "real.png") << "viejo";
    fs::permissions(dir_ / "otra" / "real.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("otra/real.png", dir_ / "enlace.png");
    fondo_variado();
    ASSERT_TRUE(plataforma::graficos::escribe_png(plataforma::pantalla(), dir_ / "enlace.png"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "enlace.png"));
    pruebas::Captura c;
    ASSERT_TRUE(pruebas::lee_captura(dir_ / "otra" / "real.png", c));
    EXPECT_EQ(c.colores, copia_pantalla());
    EXPECT_EQ(fs::status(dir_ / "otra" / "real.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(nombres(dir_ / "otra"), std::vector<std::string>{"real.png"});
}

// Ctrl+F5 salta el número que ya tenga algo, sea lo que sea, y no lo toca:
// ni escribe a través de un enlace (aunque cuelgue) ni sustituye un fichero.
TEST_F(Capturas, CtrlF5SaltaLoQueYaTieneElNombreSinTocarlo) {
    const std::vector<std::string> casos{"fichero", "enlace que cuelga", "enlace a un fichero", "carpeta", "fifo"};
    fondo_variado();
    for (const std::string& caso : casos) {
        SCOPED_TRACE(caso);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path ocupado = dir_ / "captura-0001.png";
        if (caso == "fichero") std::ofstream(ocupado) << "viejo";
        if (caso == "enlace que cuelga") fs::create_symlink("victima.png", ocupado);
        if (caso == "enlace a un fichero") {
            std::ofstream(dir_ / "victima.png") << "viejo";
            fs::create_symlink("victima.png", ocupado);
        }
        if (caso == "carpeta") fs::create_directory(ocupado);
        if (caso == "fifo") {
            ASSERT_EQ(::mkfifo(ocupado.c_str(), 0644), 0);
        }

        const auto r = plataforma::guarda_captura(plataforma::pantalla(), dir_);
        EXPECT_TRUE(r.guardada);
        EXPECT_EQ(r.aviso, "Captura guardada: captura-0002.png");
        pruebas::Captura c;
        ASSERT_TRUE(pruebas::lee_captura(dir_ / "captura-0002.png", c));
        EXPECT_EQ(c.colores, copia_pantalla());
        const bool a_un_fichero = caso == "enlace a un fichero";
        if (caso == "fichero") {
            EXPECT_EQ(contenido(ocupado), "viejo");
        }
        if (caso.starts_with("enlace")) {
            EXPECT_TRUE(fs::is_symlink(ocupado));
            EXPECT_EQ(contenido(dir_ / "victima.png"), a_un_fichero ? "viejo" : "");
        }
        // Ni temporales ni nada más.
        std::vector<std::string> esperados{"captura-0001.png", "captura-0002.png"};
        if (a_un_fichero) esperados.push_back("victima.png");
        EXPECT_EQ(nombres(dir_), esperados);
    }
}

// Otra ventana crea el mismo número mientras se escribe: el suyo se queda
// como estaba y esta captura toma el siguiente.
TEST_F(Capturas, ElNumeroQueOtroCreaEntreMediasNoSePisa) {
    const fs::path otro = dir_ / "captura-0001.png";
    const auto c = plataforma::sistema::crea_con_nombre_libre(
        dir_, 9999, [](int n) { return "captura-000" + std::to_string(n) + ".png"; },
        [&](int fd) {
            std::ofstream(otro) << "de la otra ventana";
            return ::write(fd, "nuevo", 5) == 5 ? 0 : EIO;
        });
    EXPECT_EQ(c.nombre, "captura-0002.png");
    EXPECT_EQ(c.motivo, "");
    EXPECT_EQ(contenido(otro), "de la otra ventana");
    EXPECT_EQ(contenido(dir_ / "captura-0002.png"), "nuevo");
    EXPECT_EQ(nombres(dir_), (std::vector<std::string>{"captura-0001.png", "captura-0002.png"}));
}

// Si no se pudo guardar, el aviso lo dice con el motivo y no nombra ningún
// fichero, y no queda nada en la carpeta: sin carpeta, o sin sitio.
TEST_F(Capturas, LaCapturaQueNoSeGuardaLoDiceYNoDejaNada) {
    const auto sin_carpeta = plataforma::guarda_captura(plataforma::pantalla(), dir_ / "no_existe");
    EXPECT_FALSE(sin_carpeta.guardada);
    EXPECT_EQ(sin_carpeta.aviso, "No se pudo guardar la captura: no existe");

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    rlimit nada = antes;
    nada.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &nada);
    const auto sin_sitio = plataforma::guarda_captura(plataforma::pantalla(), dir_);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    EXPECT_FALSE(sin_sitio.guardada);
    EXPECT_EQ(sin_sitio.aviso, "No se pudo guardar la captura: el fichero pasa del tamaño permitido");
    EXPECT_EQ(nombres(dir_), std::vector<std::string>{});
}

// En un guion, una captura imposible acaba con estado 4 y el motivo, sin esperar a nadie.
TEST(CapturaDelGuion, SobreUnFifoAcabaConEstado4) {
    pruebas::Sesion s;
    ASSERT_EQ(::mkfifo((s.dir() / "fifo.png").c_str(), 0644), 0);
    const auto r = s.ejecuta("pantalla", "captura fifo.png\n");
    EXPECT_EQ(r.estado, 4);
    EXPECT_NE(r.errores.find("guion.txt:1: No se pudo escribir la captura fifo.png: no es un fichero normal"),
              std::string::npos)
        << r.errores;
    EXPECT_TRUE(fs::is_fifo(s.dir() / "fifo.png"));
}

// Ctrl+F5 en un guion pasa por la misma captura que la ventana: un enlace
// que cuelga con el primer número no se atraviesa.
TEST(CapturaDelGuion, CtrlF5SaltaUnEnlaceQueCuelga) {
    pruebas::Sesion s;
    fs::create_symlink("victima.png", s.dir() / "captura-0001.png");
    const auto r = s.ejecuta("pantalla", "tecla ctrl+f5\nfin\n");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "Captura guardada: captura-0002.png\n");
    EXPECT_TRUE(fs::is_symlink(s.dir() / "captura-0001.png"));
    EXPECT_FALSE(s.existe("victima.png"));
    EXPECT_TRUE(s.existe("captura-0002.png"));
}

}  // namespace
}  // namespace pruebas::graficos
