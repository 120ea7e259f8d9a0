// pant: la ayuda paginada de "AYUDA.HLP" y la creación del fichero de dibujo.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lanzadores.h"

namespace pruebas::lanzadores {
namespace {

namespace fs = std::filesystem;

// Ficheros de la carpeta de la sesión, sin el guion ni las capturas.
std::set<std::string> ficheros(const Sesion& s) {
    std::set<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(s.dir())) {
        const std::string n = fs::relative(e.path(), s.dir()).string();
        if (n != "guion.txt" && e.path().extension() != ".png" && !e.is_directory()) nombres.insert(n);
    }
    return nombres;
}

// Fila del primer píxel amarillo: dónde empieza el aviso de la página, cuando
// el fichero sólo tiene espacios.
int fila_aviso(const Captura& c) { return primera_fila(c, AMARILLO, 0, 0, 639, 479); }

TEST(Pant, AyudaPaginaEnFilasDeCincuenta) {
    struct Caso {
        std::size_t caracteres;
        std::vector<int> avisos;  // fila de cada aviso, página a página
        std::string cola = "";    // lo que sigue a los espacios
    };
    // 16 filas de 50 caracteres por página; el aviso va en y = 26 por fila.
    const std::vector<Caso> casos{
        {0, {26}}, {49, {26}}, {50, {52}}, {799, {416}}, {800, {416, 26}}, {1000, {416, 130}},
        // Un Ctrl-Z acaba el fichero, como en el modo texto de DOS.
        {49, {26}, "\x1A" + std::string(800, ' ')},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.caracteres) + " caracteres");
        Sesion s;
        s.escribe("AYUDA.HLP", std::string(caso.caracteres, ' ') + caso.cola);
        std::string guion = CLIC_AYUDA;
        for (std::size_t p = 0; p < caso.avisos.size(); ++p)
            guion += "captura p" + std::to_string(p) + ".png\ntecla a\n";
        guion += "captura menu.png\n" + CLIC_SALIR;
        const Resultado r = s.ejecuta("pant", guion);
        EXPECT_EQ(r.estado, 0) << r.errores;
        for (std::size_t p = 0; p < caso.avisos.size(); ++p) {
            const Captura c = s.captura("p" + std::to_string(p) + ".png");
            const int fila = fila_aviso(c);
            EXPECT_GE(fila, caso.avisos[p]) << "página " << p;
            EXPECT_LT(fila, caso.avisos[p] + 20) << "página " << p;
            const int columna = primera_columna(c, AMARILLO, 0, 0, 639, 479);
            EXPECT_GE(columna, 1);
            EXPECT_LT(columna, 12);
            EXPECT_FALSE(hay_marco(c));
        }
        EXPECT_TRUE(hay_marco(s.captura("menu.png")));
    }
}

TEST(Pant, LaAyudaInstaladaOcupaFilasEnteras) {
    Sesion s;
    s.copia_dato("AYUDA.HLP");
    // Cada línea son 49 caracteres y CR LF, que se lee como uno: una fila justa.
    const std::string texto = s.lee("AYUDA.HLP");
    ASSERT_FALSE(texto.empty());
    std::size_t lineas = 0;
    for (std::size_t i = 0; i < texto.size(); i += 51, ++lineas) {
        ASSERT_LE(i + 51, texto.size()) << "línea " << lineas + 1 << " incompleta";
        EXPECT_EQ(texto.substr(i + 49, 2), "\r\n") << "línea " << lineas + 1;
        EXPECT_EQ(texto.substr(i, 49).find_first_of("\r\n"), std::string::npos) << "línea " << lineas + 1;
    }
    // Una tecla por página de 16 filas y de vuelta al menú; un múltiplo exacto
    // de 16 líneas dejaría al final una página vacía y pediría otra tecla.
    std::string guion = CLIC_AYUDA;
    for (std::size_t p = 0; p < (lineas + 15) / 16; ++p) guion += "tecla a\n";
    guion += "captura menu.png\n" + CLIC_SALIR;
    const Resultado r = s.ejecuta("pant", guion);
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(hay_marco(s.captura("menu.png")));
}

TEST(Pant, AyudaPoneCadaCaracterEnSuCasilla) {
    struct Caso {
        std::string antes;  // lo que precede a la X
        int fila, columna;
    };
    // CR LF es un solo carácter, como en el modo texto de DOS; un CR suelto, no.
    const std::vector<Caso> casos{
        {"", 0, 0},
        {std::string(49, ' '), 0, 49},
        {std::string(50, ' '), 1, 0},
        {std::string(175, ' '), 3, 25},
        {"  \r\n", 0, 3},
        {"\r\n\r\n", 0, 2},
        {"\r", 0, 1},
        {"\n", 0, 1},
    };
    // La tinta de la X es lo que cambia entre el fichero con X y el mismo con
    // un espacio en su lugar; así no importa cómo se dibujen los saltos.
    auto pagina = [](const std::string& texto) {
        Sesion s;
        std::string relleno = texto;
        relleno.resize(250, ' ');  // 5 filas llenas y una vacía: el aviso queda abajo
        s.escribe("AYUDA.HLP", relleno);
        const Resultado r = s.ejecuta("pant", CLIC_AYUDA + "captura p.png\ntecla a\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        return s.captura("p.png");
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE("fila " + std::to_string(caso.fila) + " columna " + std::to_string(caso.columna));
        const Captura con = pagina(caso.antes + "X");
        const Captura sin = pagina(caso.antes + " ");
        int x = 640, y = 480;
        for (int py = 0; py < 120; ++py)
            for (int px = 0; px < 640; ++px)
                if (con.en(px, py) != sin.en(px, py)) {
                    x = std::min(x, px);
                    y = std::min(y, py);
                }
        EXPECT_GE(x, 12 * caso.columna);
        EXPECT_LT(x, 12 * caso.columna + 12);
        EXPECT_GE(y, 24 * caso.fila);
        EXPECT_LT(y, 24 * caso.fila + 24);
    }
}

TEST(Pant, AyudaSeLeeSinEscribirla) {
    enum class Prepara { solo_lectura, falta, carpeta, ilegible };
    struct Caso {
        Prepara prepara;
        int fila;  // del primer amarillo: 26, el aviso final; 1, el error
    };
    // Ilegible: la memoria de un proceso en una dirección sin nada da un error de lectura.
    const std::vector<Caso> casos{
        {Prepara::solo_lectura, 26}, {Prepara::falta, 1}, {Prepara::carpeta, 1}, {Prepara::ilegible, 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.prepara));
        Sesion s;
        if (caso.prepara == Prepara::solo_lectura) {
            s.escribe("AYUDA.HLP", std::string(49, ' '));
            fs::permissions(s.dir() / "AYUDA.HLP", fs::perms::owner_read | fs::perms::group_read);
        } else if (caso.prepara == Prepara::carpeta) {
            fs::create_directory(s.dir() / "AYUDA.HLP");
        } else if (caso.prepara == Prepara::ilegible) {
            fs::create_symlink("/proc/self/mem", s.dir() / "AYUDA.HLP");
        }
        // El error espera una tecla y la deja sin leer; de vuelta al menú.
        const Resultado r =
            s.ejecuta("pant", CLIC_AYUDA + "captura p.png\ntecla a\ncaptura menu.png\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        const Captura c = s.captura("p.png");
        EXPECT_GE(fila_aviso(c), caso.fila);
        EXPECT_LT(fila_aviso(c), caso.fila + 20);
        EXPECT_LT(primera_columna(c, AMARILLO, 0, 0, 639, 479), 12);
        EXPECT_TRUE(hay_marco(s.captura("menu.png")));
    }
}

TEST(Pant, ClicDuranteLaAyudaEligeAlVolverAlMenu) {
    Sesion s;
    s.escribe("AYUDA.HLP", "Hola");
    // La ayuda sólo espera teclas; la pulsación sobre "Salir" queda contada.
    const Resultado r = s.ejecuta("pant", CLIC_AYUDA + CLIC_SALIR + "tecla a\n");
    EXPECT_EQ(r.estado, 0) << r.errores;
}

TEST(Pant, TeclaDeDosCodigosContestaDosLecturas) {
    {
        // En un aviso de página: también contesta al de la página siguiente.
        Sesion s;
        s.escribe("AYUDA.HLP", std::string(800, ' '));
        const Resultado r = s.ejecuta("pant", CLIC_AYUDA + "captura p.png\ntecla abajo\ncaptura menu.png\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        const int fila = fila_aviso(s.captura("p.png"));
        EXPECT_GE(fila, 416);
        EXPECT_LT(fila, 436);
        EXPECT_TRUE(hay_marco(s.captura("menu.png")));
    }
    {
        // En el último aviso: el segundo código (72, "H") llega al nombre.
        Sesion s;
        s.escribe("AYUDA.HLP", std::string(49, ' '));
        const Resultado r = s.ejecuta(
            "pant", CLIC_AYUDA + "tecla arriba\n" + CLIC_NUEVO + "texto \"ab\"\ntecla intro\nclic 100 100\n" + CLIC_SALIR);
        EXPECT_EQ(r.estado, 0) << r.errores;
        EXPECT_EQ(ficheros(s), (std::set<std::string>{"AYUDA.HLP", "Hab"}));
    }
}

TEST(Pant, NuevoDibujoCreaElFicheroVacio) {
    struct Caso {
        std::string nombre;   // lo que se teclea
        std::string creado;   // fichero nuevo esperado; vacío: el aviso rojo
        int eco;              // caracteres del eco en la columna 41
    };
    const std::vector<Caso> casos{
        {"abc.txt", "abc.txt", 7},
        {"abcdefghij", "abcdefg", 7},  // lo que no cabe se rechaza al teclearlo
        {"año", "año", 3},             // en disco, el nombre en UTF-8
        {"", "", 0},                   // Intro solo
        {"viejo", "", 5},              // ya existe: no se vacía
        {"d/x", "", 3},                // no es un nombre de la carpeta actual
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE("nombre «" + caso.nombre + "»");
        Sesion s;
        s.escribe("viejo", "contenido");
        fs::create_directory(s.dir() / "d");
        const bool aviso = caso.creado.empty();
        std::string guion = CLIC_NUEVO;
        if (!caso.nombre.empty()) guion += "texto \"" + caso.nombre + "\"\n";
        guion += "captura eco.png\ntecla intro\ncaptura fin.png\n";
        guion += aviso ? "tecla z\n" : "clic 100 100\n";
        guion += CLIC_SALIR;
        const Resultado r = s.ejecuta("pant", guion);
        EXPECT_EQ(r.estado, 0) << r.errores;

        // Pregunta en blanco a la izquierda; eco en gris desde x = 320.
        const Captura eco = s.captura("eco.png");
        EXPECT_GT(eco.cuenta(0, 0, 319, 20, BLANCO), 0);
        EXPECT_EQ(eco.cuenta(0, 0, 319, 15, GRIS), 0);
        const int fin_eco = 320 + 8 * caso.eco;
        if (caso.eco > 0) {
            EXPECT_GT(eco.cuenta(fin_eco - 8, 0, fin_eco - 1, 15, GRIS), 0);
        }
        EXPECT_EQ(eco.cuenta(fin_eco, 0, 639, 15, GRIS), 0);

        const Captura fin = s.captura("fin.png");
        const int rojos = fin.cuenta(50, 50, 639, 80, ROJO);
        const int franja = fin.cuenta(360, 0, 479, 479, GRIS);
        std::set<std::string> esperados{"viejo"};
        if (aviso) {
            EXPECT_GT(rojos, 50);
            EXPECT_EQ(franja, 0);
        } else {
            // La franja toma el relleno gris que dejó la entrada iluminada.
            EXPECT_EQ(rojos, 0);
            EXPECT_EQ(franja, 120 * 480);
            esperados.insert(caso.creado);
            EXPECT_EQ(s.lee(caso.creado), "");
        }
        EXPECT_EQ(ficheros(s), esperados);
        EXPECT_EQ(s.lee("viejo"), "contenido");
    }
}

// Las teclas del anfitrión del guion actúan como en la ventana y ninguna llega
// al nombre: ni el 26 de Ctrl+Z ni el 25 de Ctrl+Y. Ctrl+F5 guarda la captura
// con el primer número libre y lo avisa por la salida de errores.
TEST(Pant, LasTeclasDelAnfitrionNoEntranEnElNombre) {
    Sesion s;
    s.escribe("captura-0001.png", "ocupado");
    const Resultado r = s.ejecuta("pant", CLIC_NUEVO + "texto \"ab\"\ntecla ctrl+z ctrl+y ctrl+mayus+z alt+intro\n"
                                              "tecla ctrl+f5\ntexto \"c\"\ncaptura eco.png\ntecla intro\nclic 100 100\n" +
                                              CLIC_SALIR);
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "Captura guardada: captura-0002.png\n");
    EXPECT_EQ(ficheros(s), (std::set<std::string>{"abc"}));
    EXPECT_EQ(s.lee("captura-0001.png"), "ocupado");
    // La captura es la pantalla de ese momento: el eco de «ab», sin la «c».
    const Captura eco = s.captura("eco.png");
    const Captura tecla = s.captura("captura-0002.png");
    EXPECT_GT(tecla.cuenta(320, 0, 335, 15, GRIS), 0);
    EXPECT_EQ(tecla.cuenta(336, 0, 343, 15, GRIS), 0);
    EXPECT_GT(eco.cuenta(336, 0, 343, 15, GRIS), 0);
}

TEST(Pant, ClicMientrasSeTecleaAcabaLaEsperaDeLaFranja) {
    Sesion s;
    const Resultado r =
        s.ejecuta("pant", CLIC_NUEVO + "pulsa\ntexto \"abc\"\ntecla intro\ncaptura menu.png\n" + CLIC_SALIR);
    EXPECT_EQ(r.estado, 0) << r.errores;
    const Captura c = s.captura("menu.png");
    EXPECT_TRUE(hay_marco(c));
    EXPECT_EQ(c.cuenta(400, 0, 479, 479, GRIS), 0);
    EXPECT_TRUE(s.existe("abc"));
    EXPECT_EQ(s.lee("abc"), "");
}

}  // namespace
}  // namespace pruebas::lanzadores
