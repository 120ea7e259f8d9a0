// La pantalla de opciones de dibujo y el fichero "opciones.dat".
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "menu_apoyo.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

using namespace menu_apoyo;

namespace {

// Casillas de verificación: celda con borde y un punto interior para el clic.
struct Casilla {
    const char* nombre;
    Caja celda;
    int cx, cy;
};
constexpr Casilla SONIDOS{"sonidos", {287, 235, 297, 246}, 292, 240};
constexpr Casilla PIXELADO{"pixelado", {287, 265, 297, 276}, 292, 270};
constexpr Casilla CENTRO{"centro", {183, 280, 193, 291}, 188, 285};

std::string Clic(int x, int y) {
    return "clic " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// 'V' marca verde, 'X' aspa amarilla, '?' otra cosa.
char Marca(const pruebas::Captura& c, const Casilla& k) {
    const Caja& b = k.celda;
    const int verde = c.cuenta(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, 2);
    const int amarillo = c.cuenta(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, 14);
    if (verde > 5 && amarillo == 0) return 'V';
    if (amarillo > 5 && verde == 0) return 'X';
    return '?';
}
std::string Marcas(const pruebas::Captura& c) {
    return {Marca(c, SONIDOS), Marca(c, PIXELADO), Marca(c, CENTRO)};
}

// x del marcador verde en las filas de la pista, o -1 si no hay; -2 si hay
// más de una columna verde. La lectura blanca puede tapar parte del marcador.
int Marcador(const pruebas::Captura& c) {
    int x = -1;
    for (int i = 0; i < 640; ++i)
        if (c.cuenta(i, 251, i, 260, 2) > 0) x = x == -1 ? i : -2;
    return x;
}

// Caracteres de la lectura del tono: celdas de 8 píxeles desde x = 298 con blanco.
int CifrasLectura(const pruebas::Captura& c) {
    int n = 0;
    while (298 + 8 * n + 7 <= 489 && c.cuenta(298 + 8 * n, 251, 298 + 8 * n + 7, 260, 15) > 0) ++n;
    return n;
}

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// El contorno de la pantalla: siete celdas rojas y el título amarillo.
bool EsPantallaOpciones(const pruebas::Captura& c) {
    return c.en(520, 450) == 4 && c.en(396, 450) == 4 && c.en(130, 255) == 4 && c.en(287, 240) == 4 &&
           c.cuenta(100, 20, 540, 60, 14) > 100;
}

// Lo que se ve al abrir la pantalla con cada contenido de "opciones.dat":
// un fichero corto solo pisa los primeros bytes, uno largo vale por sus
// cinco primeros, y el tono se muestra entero sea cual sea.
TEST(Opciones, MuestraElFicheroLeido) {
    struct Caso {
        std::string nombre, bytes, marcas;
        int marcador, cifras;
    };
    const std::vector<Caso> casos = {
        {"fábrica", OPCIONES_DE_FABRICA, "VVX", 440, 3},
        {"tres bytes", Bytes({0x00, 0x2C, 0x01}), "XXX", 300, 3},
        {"un byte", Bytes({0x01}), "VXX", 0, 1},
        {"siete bytes", Bytes({0x00, 0x2C, 0x01, 0x00, 0x01, 0xFF, 0xFF}), "XXV", 300, 3},
        {"tono 30000", Bytes({0x01, 0x30, 0x75, 0x01, 0x00}), "VVX", -1, 5},
        {"tono -32768", Bytes({0x01, 0x00, 0x80, 0x01, 0x00}), "VVX", -1, 6},
        {"tono 1000", Bytes({0x01, 0xE8, 0x03, 0x01, 0x00}), "VVX", -1, 4},
        {"tono 0", Bytes({0x01, 0x00, 0x00, 0x01, 0x00}), "VVX", 0, 1},
        {"interruptores retocados", Bytes({0x02, 0xB8, 0x01, 0xFF, 0x80}), "VVV", 440, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::Sesion s;
        s.escribe("opciones.dat", c.bytes);
        const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + "captura o.png\n" + CLIC_SALIR_OPCIONES + "fin\n");
        ASSERT_EQ(r.estado, 0) << r.errores;
        const auto o = s.captura("o.png");
        EXPECT_TRUE(EsPantallaOpciones(o));
        EXPECT_EQ(Marcas(o), c.marcas);
        EXPECT_EQ(Marcador(o), c.marcador);
        EXPECT_EQ(CifrasLectura(o), c.cifras);
        EXPECT_EQ(s.lee("opciones.dat"), c.bytes);  // abrir y salir no graba
    }
}

// Cada casilla cambia entre marca y aspa, y dos clics la dejan como estaba.
TEST(Opciones, LasCasillasCambian) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    std::string guion = CLIC_OPCIONES + "captura a.png\n";
    for (const Casilla* k : {&SONIDOS, &PIXELADO, &CENTRO})
        guion += Clic(k->cx, k->cy) + "captura " + k->nombre + "1.png\n" + Clic(k->cx, k->cy) + "captura " +
                 k->nombre + "2.png\n";
    const auto r = s.ejecuta("dibujo", guion + CLIC_SALIR_OPCIONES + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto a = s.captura("a.png");
    EXPECT_EQ(Marcas(a), "VVX");
    const std::vector<std::pair<std::string, std::string>> esperado = {
        {"sonidos1", "XVX"}, {"sonidos2", "VVX"}, {"pixelado1", "VXX"},
        {"pixelado2", "VVX"}, {"centro1", "VVV"}, {"centro2", "VVX"}};
    for (const auto& [nombre, marcas] : esperado) {
        const auto c = s.captura(nombre + ".png");
        EXPECT_EQ(Marcas(c), marcas) << nombre;
        EXPECT_EQ(Marcador(c), 440) << nombre;
    }
    // La marca y el aspa exactas de la casilla de sonidos.
    const auto x = s.captura("sonidos1.png");
    EXPECT_EQ(x.en(289, 237), 14);
    EXPECT_EQ(x.en(295, 244), 14);
    EXPECT_EQ(x.en(289, 244), 14);
    EXPECT_EQ(x.en(295, 237), 14);
    EXPECT_EQ(a.en(288, 241), 2);
    EXPECT_EQ(a.en(292, 245), 2);
    EXPECT_EQ(a.en(296, 236), 2);
}

// Un interruptor retocado a mano (distinto de 0 y 1) vale 1: su casilla se
// apaga con un clic y "Grabar" escribe 0 o 1.
TEST(Opciones, InterruptoresRetocadosSeApaganYSeGrabanComoUno) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", Bytes({0x02, 0xB8, 0x01, 0xFF, 0x07}));
    const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + Clic(SONIDOS.cx, SONIDOS.cy) + "captura uno.png\n" +
                                           Clic(PIXELADO.cx, PIXELADO.cy) + Clic(PIXELADO.cx, PIXELADO.cy) +
                                           "captura dos.png\n" + CLIC_GRABAR + "tecla x\n" + CLIC_SALIR_OPCIONES +
                                           "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(Marcas(s.captura("uno.png")), "XVV");
    EXPECT_EQ(Marcas(s.captura("dos.png")), "XVV");
    EXPECT_EQ(s.lee("opciones.dat"), Bytes({0x00, 0xB8, 0x01, 0x01, 0x01}));
}

// La pista va de 131 a 489; su contorno no responde. Lo elegido se graba.
TEST(Opciones, DeslizadorDelTono) {
    struct Paso {
        int x, y, marcador;
    };
    const std::vector<Paso> pasos = {{131, 255, 131}, {489, 255, 489}, {130, 255, 489}, {490, 255, 489},
                                     {300, 250, 489}, {300, 261, 489}, {300, 251, 300}, {200, 260, 200}};
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    std::string guion = CLIC_OPCIONES;
    for (std::size_t i = 0; i < pasos.size(); ++i)
        guion += Clic(pasos[i].x, pasos[i].y) + "captura d" + std::to_string(i) + ".png\n";
    const auto r = s.ejecuta("dibujo", guion + CLIC_GRABAR + "tecla x\n" + CLIC_SALIR_OPCIONES + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        SCOPED_TRACE(std::to_string(pasos[i].x) + "," + std::to_string(pasos[i].y));
        const auto d = s.captura("d" + std::to_string(i) + ".png");
        EXPECT_EQ(Marcador(d), pasos[i].marcador);
        EXPECT_EQ(CifrasLectura(d), 3);
    }
    EXPECT_EQ(s.lee("opciones.dat"), Bytes({0x01, 0xC8, 0x00, 0x01, 0x00}));
}

// "Grabar" escribe exactamente el registro, avisa y borra el aviso tras una tecla.
TEST(Opciones, GrabarEscribeLosCincoBytes) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + Clic(SONIDOS.cx, SONIDOS.cy) + Clic(300, 255) +
                                           Clic(PIXELADO.cx, PIXELADO.cy) + Clic(CENTRO.cx, CENTRO.cy) +
                                           CLIC_GRABAR + "captura aviso.png\ntecla x\ncaptura despues.png\n" +
                                           CLIC_SALIR_OPCIONES + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(s.lee("opciones.dat"), Bytes({0x00, 0x2C, 0x01, 0x00, 0x01}));
    const auto aviso = s.captura("aviso.png");
    // "Opciones.dat grabado correctamente" (34 caracteres) y "Pulse cualquier tecla...".
    const Caja a = Envolvente(aviso, 2, {0, 458, 376, 479});
    ASSERT_LE(a.x1, a.x2);
    EXPECT_LE(a.x1, 2);
    EXPECT_GT(a.x2, 8 * 30);
    EXPECT_LT(a.x2, 8 * 35 + 2);
    EXPECT_LE(a.y1, 459);
    EXPECT_GE(a.y2, 470);
    const auto despues = s.captura("despues.png");
    EXPECT_EQ(despues.cuenta(0, 458, 376, 479, 0), 377 * 22);
    EXPECT_EQ(Marcas(despues), "XXV");
    // No queda ningún fichero temporal.
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir()))
        if (e.path().filename().string().find("opciones") != std::string::npos) ++ficheros;
    EXPECT_EQ(ficheros, 1);
}

// Si no se puede grabar, el aviso de error y lo que había queda intacto.
TEST(Opciones, GrabarFallidoNoTocaLoQueHabia) {
    pruebas::Sesion s;
    // Un directorio con ese nombre no se puede sustituir por un fichero (ni siendo root).
    std::filesystem::create_directory(s.dir() / "opciones.dat");
    s.escribe("opciones.dat/dentro", "x");
    // Una carpeta no se abre como fichero: al arrancar y al abrir la pantalla salen
    // los avisos y una tecla; después valen los de fábrica (sonidos sí).
    const auto r = s.ejecuta("dibujo", "tecla x\n" + CLIC_OPCIONES + "captura avisos.png\ntecla x\n" +
                                           Clic(SONIDOS.cx, SONIDOS.cy) + Clic(SONIDOS.cx, SONIDOS.cy) +
                                           CLIC_GRABAR + "captura aviso.png\ntecla x\n" + CLIC_SALIR_OPCIONES +
                                           "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(std::filesystem::is_directory(s.dir() / "opciones.dat"));
    EXPECT_EQ(s.lee("opciones.dat/dentro"), "x");
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir()))
        if (e.path().filename().string().find("opciones") != std::string::npos) ++ficheros;
    EXPECT_EQ(ficheros, 1);
    EXPECT_GT(s.captura("avisos.png").cuenta(0, 200, 639, 359, 14), 100);
    // "ERROR:No se pudo grabar el fichero opciones.dat": 47 caracteres, hasta x = 376,
    // en el color del último dibujo (verde: la casilla acaba de marcarse).
    const auto aviso = s.captura("aviso.png");
    const Caja a = Envolvente(aviso, 2, {0, 458, 376, 466});
    ASSERT_LE(a.x1, a.x2);
    EXPECT_GT(a.x2, 8 * 45);
}

// Un "opciones.dat" de solo lectura se graba solo si se podría abrir para
// escribir (root sí puede): si no, el aviso de error y el fichero intacto.
TEST(Opciones, GrabarRespetaUnFicheroDeSoloLectura) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto ruta = s.dir() / "opciones.dat";
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const bool escribible = access(ruta.c_str(), W_OK) == 0;
    const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + Clic(CENTRO.cx, CENTRO.cy) + CLIC_GRABAR +
                                           "captura aviso.png\ntecla x\n" + CLIC_SALIR_OPCIONES + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(s.lee("opciones.dat"), escribible ? Bytes({0x01, 0xB8, 0x01, 0x01, 0x01}) : OPCIONES_DE_FABRICA);
    // Verde tras marcar la casilla: 34 caracteres si grabó, 47 si no.
    const Caja a = Envolvente(s.captura("aviso.png"), 2, {0, 458, 376, 466});
    ASSERT_LE(a.x1, a.x2);
    EXPECT_EQ(a.x2 > 8 * 45, !escribible);
}

// Una escritura que falla a medias (ficheros limitados a 4 bytes, lo que vale
// también para root) no deja "opciones.dat" recortado ni restos temporales.
TEST(Opciones, GrabarCortadoAMediasConservaElFichero) {
    const std::string guardadas = Bytes({0x00, 0x2C, 0x01, 0x00, 0x01});
    pruebas::Sesion s;
    s.escribe("opciones.dat", guardadas);
    s.escribe("guion.txt", CLIC_OPCIONES + Clic(SONIDOS.cx, SONIDOS.cy) + CLIC_GRABAR + "tecla x\n" +
                               CLIC_SALIR_OPCIONES + "fin\n");
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const rlimit corto{4, antes.rlim_max};
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);  // el hijo la hereda ignorada
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
    const auto r = s.ejecuta_sin_guion("dibujo", {"--guion", "guion.txt"});
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(s.lee("opciones.dat"), guardadas);
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir()))
        if (e.path().filename().string().find("opciones") != std::string::npos) ++ficheros;
    EXPECT_EQ(ficheros, 1);
}

// Grabar una vez con la casilla del centro marcada (el aviso sale en su verde) y
// ver el aviso: 34 caracteres si grabó, 47 si no.
struct Grabacion {
    pruebas::Resultado r;
    bool correcta = false;
};
Grabacion GrabaCentro(pruebas::Sesion& s) {
    Grabacion g;
    g.r = s.ejecuta("dibujo", CLIC_OPCIONES + Clic(CENTRO.cx, CENTRO.cy) + CLIC_GRABAR +
                                  "captura aviso.png\ntecla x\n" + CLIC_SALIR_OPCIONES + "fin\n");
    const Caja a = Envolvente(s.captura("aviso.png"), 2, {0, 458, 376, 466});
    g.correcta = a.x1 <= a.x2 && a.x2 < 8 * 35 + 2;
    return g;
}

std::vector<std::string> Nombres(const std::filesystem::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() != ".png" && e.path().filename() != "guion.txt")
            v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Un corte (kill -9) durante "Grabar" puede dejar su temporal: la grabación
// siguiente borra los de más de un minuto con el nombre exacto del programa,
// y nada más (uno reciente puede ser de otro dibujo que está grabando).
TEST(Opciones, GrabarBorraLosTemporalesViejosDeUnCorte) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const std::vector<std::string> viejos{".opciones.dat.Ab3xZ9", ".opciones.dat.Ab3xZ", "opciones.dat.Ab3xZ9",
                                          ".opciones.dat.Ab3-Z9", ".otro.dat.Ab3xZ9"};
    for (const auto& n : viejos) {
        s.escribe(n, "x");
        std::filesystem::last_write_time(s.dir() / n,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    s.escribe(".opciones.dat.Reci3n", "x");
    const auto g = GrabaCentro(s);
    ASSERT_EQ(g.r.estado, 0) << g.r.errores;
    EXPECT_TRUE(g.correcta);
    EXPECT_EQ(s.lee("opciones.dat"), Bytes({0x01, 0xB8, 0x01, 0x01, 0x01}));
    EXPECT_EQ(Nombres(s.dir()), (std::vector<std::string>{".opciones.dat.Ab3-Z9", ".opciones.dat.Ab3xZ",
                                                          ".opciones.dat.Reci3n", ".otro.dat.Ab3xZ9", "opciones.dat",
                                                          "opciones.dat.Ab3xZ9"}));
}

// "Grabar" sobre un enlace simbólico escribe su destino: el enlace sigue siendo
// un enlace, y el temporal va junto al destino.
TEST(Opciones, GrabarPorUnEnlaceEscribeSuDestino) {
    pruebas::Sesion s;
    std::filesystem::create_directory(s.dir() / "datos");
    s.escribe("datos/real.dat", OPCIONES_DE_FABRICA);
    std::filesystem::create_symlink("datos/real.dat", s.dir() / "opciones.dat");
    const auto g = GrabaCentro(s);
    ASSERT_EQ(g.r.estado, 0) << g.r.errores;
    EXPECT_TRUE(g.correcta);
    EXPECT_TRUE(std::filesystem::is_symlink(s.dir() / "opciones.dat"));
    EXPECT_EQ(s.lee("datos/real.dat"), Bytes({0x01, 0xB8, 0x01, 0x01, 0x01}));
    EXPECT_EQ(Nombres(s.dir() / "datos"), std::vector<std::string>{"real.dat"});
}

// Si no se pueden poner al temporal los permisos del fichero viejo, la
// grabación ha fallado: el aviso de error, el viejo intacto con sus permisos
// y ningún temporal. Un filtro seccomp del núcleo hace fallar en el programa
// (lo hereda de la prueba) el fchmod con ese modo, sin tocar nada más.
TEST(Opciones, GrabarSinPoderPonerLosPermisosFalla) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto ruta = s.dir() / "opciones.dat";
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    sock_filter filtro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 0, 3),
        // Sólo con el modo 0640 del fichero viejo: las capturas del guion llevan otro.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0640, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) != 0)
        GTEST_SKIP() << "el núcleo no deja poner un filtro seccomp";
    const auto g = GrabaCentro(s);
    ASSERT_EQ(g.r.estado, 0) << g.r.errores;
    EXPECT_FALSE(g.correcta);
    EXPECT_EQ(s.lee("opciones.dat"), OPCIONES_DE_FABRICA);
    EXPECT_EQ(std::filesystem::status(ruta).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    EXPECT_EQ(Nombres(s.dir()), std::vector<std::string>{"opciones.dat"});
}

// "Reiniciar" muestra los valores de fábrica sin grabarlos.
TEST(Opciones, ReiniciarNoGraba) {
    const std::string guardadas = Bytes({0x00, 0x2C, 0x01, 0x00, 0x01});
    pruebas::Sesion s;
    s.escribe("opciones.dat", guardadas);
    const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + "captura antes.png\n" + Clic(200, 255) +
                                           CLIC_REINICIAR + "captura despues.png\n" + CLIC_SALIR_OPCIONES +
                                           "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto antes = s.captura("antes.png");
    EXPECT_EQ(Marcas(antes), "XXV");
    EXPECT_EQ(Marcador(antes), 300);
    const auto despues = s.captura("despues.png");
    EXPECT_EQ(Marcas(despues), "VVX");
    EXPECT_EQ(Marcador(despues), 440);
    EXPECT_EQ(s.lee("opciones.dat"), guardadas);
}

// "Salir" pone en vigor lo cambiado aunque no se grabe; al volver a abrir la
// pantalla se cargan otra vez las opciones grabadas.
TEST(Opciones, SalirAplicaYReabrirRecarga) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", OPCIONES_DE_FABRICA);
    const auto r = s.ejecuta("dibujo",
                             CLIC_OPCIONES + Clic(PIXELADO.cx, PIXELADO.cy) + CLIC_SALIR_OPCIONES +
                                 // Sin pixelado, Intro sobre "Salir" no hace nada en el menú.
                                 "raton 319 300\ntecla intro\ncaptura menu.png\n" +
                                 // El Intro pendiente lo lee la pantalla de opciones, fuera de las celdas.
                                 CLIC_OPCIONES + "captura otra.png\n" + CLIC_SALIR_OPCIONES +
                                 "raton 319 300\ntecla intro\n");
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.salida.find("Gracias"), std::string::npos);
    EXPECT_TRUE(EsMenu(s.captura("menu.png")));
    EXPECT_EQ(Marcas(s.captura("otra.png")), "VVX");
    EXPECT_EQ(s.lee("opciones.dat"), OPCIONES_DE_FABRICA);
}

// En esta pantalla el teclado mueve el puntero e Intro hace de clic aunque el
// pixelado esté apagado.
TEST(Opciones, TecladoSiempreActivo) {
    pruebas::Sesion s;
    s.escribe("opciones.dat", SIN_PIXELADO);
    const auto r = s.ejecuta("dibujo", CLIC_OPCIONES + "raton 292 234\ntecla abajo intro\ncaptura borde.png\n" +
                                           "tecla 2 intro\ncaptura dentro.png\ntecla K K K K K K K intro\n" +
                                           "captura fuera.png\n" + CLIC_SALIR_OPCIONES + "fin\n");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(Marcas(s.captura("borde.png")), "VXX");   // en y = 235, el borde: nada
    EXPECT_EQ(Marcas(s.captura("dentro.png")), "XXX");  // en y = 236: cambia
    EXPECT_EQ(Marcas(s.captura("fuera.png")), "XXX");   // en x = 285: fuera de la casilla
}

}  // namespace
