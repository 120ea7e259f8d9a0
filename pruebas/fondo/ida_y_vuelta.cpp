// El registro es el dibujo: lo que se veía en la zona de dibujo (filas 0 a
// 439) al salir de la pantalla de dibujo es lo que fondo --png saca del
// registro, en cualquier sesión; --abrir lo sigue; fondo avisa de lo que no
// puede hacer con el estado de salida que toca.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apoyo/sesion.h"

namespace pruebas {
namespace {

std::string clic(int x, int y) { return "clic " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string veces(int n, const std::string& s) {
    std::string t;
    for (int i = 0; i < n; ++i) t += s;
    return t;
}

// Centros de las celdas de la paleta.
std::string color(int c) { return clic(15 * c + 10, 458); }
const std::string TRAMA = clic(330, 458), COLOR_TRAMA = clic(360, 458), GRABA_RELLENO = clic(370, 458),
                  BARRA = clic(396, 458), BARRA3D = clic(447, 458), MAS10 = clic(519, 456),
                  CAPUCHA = clic(527, 458), ESTILO_LINEA = clic(20, 445), GRABA_LINEA = clic(40, 445),
                  RECTANGULO = clic(91, 445), CIRCULO = clic(167, 445), ELIPSE = clic(227, 445),
                  RELLENA = clic(282, 445), PIXEL = clic(338, 445), SALIR = clic(617, 458);
const std::string DIBUJAR = clic(319, 180), SALIR_DEL_MENU = clic(319, 300);

// Un dibujo con todas las herramientas (el relleno, dentro del primer
// rectángulo), con ajustes grabados y sin grabar, y una barra que entra en la
// paleta y la hace repintar.
const std::string TODO =
    color(4) + RECTANGULO + clic(100, 100) + "raton 300 300\nraton 150 120\n" + clic(200, 150) +
    veces(3, TRAMA) + veces(2, COLOR_TRAMA) + RELLENA + clic(150, 125) + BARRA + clic(220, 50) + "raton 260 90\n" + clic(300, 120) +
    GRABA_RELLENO + MAS10 + CAPUCHA + BARRA3D + clic(320, 200) + clic(400, 300) +
    veces(2, ESTILO_LINEA) + RECTANGULO + clic(10, 300) + clic(90, 430) +
    color(14) + CIRCULO + clic(450, 100) + "raton 470 110\n" + clic(480, 100) +
    veces(3, ESTILO_LINEA) + GRABA_LINEA + ELIPSE + clic(300, 380) + "raton 330 360\n" + clic(350, 380) +
    clic(300, 340) + PIXEL + clic(5, 5) + clic(6, 6) + "pulsa derecho\n" + color(9) + TRAMA + BARRA +
    clic(500, 400) + clic(600, 470) + CIRCULO + clic(560, 200) + clic(560, 260);
// Otro más corto, con otros ajustes.
const std::string OTRO = color(2) + veces(5, ESTILO_LINEA) + RECTANGULO + clic(30, 30) + clic(600, 400) +
                         COLOR_TRAMA + BARRA3D + clic(100, 100) + clic(140, 300);

class IdaYVuelta : public ::testing::Test {
protected:
    // Sin sonido ni pixelado y sin marca del centro: el registro no la guarda.
    IdaYVuelta() { s.escribe("opciones.dat", std::string("\x00\xb8\x01\x00\x00", 5)); }

    Resultado dibuja(const std::string& guion, const std::string& opcion = "--grabar") {
        const Resultado r = s.ejecuta("dibujo", guion + "fin\n", {opcion, "fondos.txt"});
        EXPECT_EQ(r.estado, 0) << r.errores;
        return r;
    }
    // fondo --png del registro (con --bloque si se da) comparado con una captura.
    void compara(const std::string& captura, const std::string& bloque = "") {
        std::vector<std::string> a{"fondos.txt", "--png", "fondo.png"};
        if (!bloque.empty()) a.insert(a.end(), {"--bloque", bloque});
        const Resultado r = s.ejecuta_sin_guion("fondo", a);
        ASSERT_EQ(r.estado, 0) << r.errores;
        const Captura esperada = s.captura(captura), obtenida = s.captura("fondo.png");
        int distintos = 0;
        for (int y = 0; y <= 439; ++y)
            for (int x = 0; x < 640; ++x) distintos += esperada.en(x, y) != obtenida.en(x, y);
        EXPECT_EQ(distintos, 0) << captura << " frente a fondo --png " << bloque << "\n" << s.lee("fondos.txt");
    }

    Sesion s;
};

TEST_F(IdaYVuelta, UnaVisitaConTodasLasHerramientas) {
    dibuja(DIBUJAR + TODO + "captura a.png\n");
    compara("a.png");
}

// Dos visitas en una sesión y una segunda sesión que añade: cada visita con
// figuras es un dibujo, y una sin figuras no deja nada.
TEST_F(IdaYVuelta, VariasVisitasYUnaSegundaSesion) {
    dibuja(DIBUJAR + TODO + "captura v1.png\n" + SALIR + DIBUJAR + OTRO + "captura v2.png\n" + SALIR + DIBUJAR +
           color(3) + SALIR);
    dibuja(DIBUJAR + color(5) + RECTANGULO + clic(200, 200) + clic(250, 250) + "captura v3.png\n");
    compara("v1.png", "1");
    compara("v2.png", "2");
    compara("v3.png");
    EXPECT_EQ(s.ejecuta_sin_guion("fondo", {"fondos.txt", "--bloque", "4", "--png", "x.png"}).estado, 2)
        << "sólo hay tres dibujos";
}

// --abrir redibuja el último dibujo con sus ajustes en la paleta y lo sigue.
TEST_F(IdaYVuelta, AbrirSigueElUltimoDibujo) {
    dibuja(DIBUJAR + OTRO + SALIR + DIBUJAR + TODO + SALIR);
    const std::string antes = s.lee("fondos.txt");
    dibuja(DIBUJAR + "captura abierto.png\n" + SALIR, "--abrir");
    EXPECT_EQ(s.lee("fondos.txt"), antes) << "abrir sin dibujar no cambia nada";
    const Captura abierto = s.captura("abierto.png");
    EXPECT_EQ(abierto.en(15 * 9 + 4, 452), VERDE) << "el color del dibujo, 9, enmarcado";
    dibuja(DIBUJAR + RECTANGULO + clic(50, 20) + clic(600, 60) + "captura mas.png\n", "--abrir");
    const std::string despues = s.lee("fondos.txt");
    EXPECT_EQ(despues.substr(0, antes.size()), antes);
    EXPECT_EQ(despues.find("cleardevice", antes.size()), std::string::npos) << "sigue el mismo bloque";
    compara("mas.png");
    compara("mas.png", "2");
}

TEST_F(IdaYVuelta, AbrirUnFicheroQueFaltaEmpiezaVacioYLoCrea) {
    dibuja(DIBUJAR + "captura vacio.png\n" + BARRA + clic(10, 10) + clic(50, 50) + "captura b.png\n", "--abrir");
    EXPECT_EQ(s.captura("vacio.png").cuenta(0, 0, 639, 439, NEGRO), 640 * 440);
    compara("b.png");
}

// La pantalla del error y la tecla que lo guarda aparte: pruebas/dibujo/grabacion.cpp.
TEST_F(IdaYVuelta, AbrirUnRegistroMalEscritoNoArrancaNiLoToca) {
    const std::string malo = "\tcleardevice();\n\tsetcolor(3);\n\tbar(1,2,3);\n";
    s.escribe("fondos.txt", malo);
    const Resultado r = s.ejecuta("dibujo", "fin\n", {"--abrir", "fondos.txt"});
    EXPECT_EQ(r.estado, 2) << "también si se cierra la ventana en la pantalla del error";
    EXPECT_EQ(r.errores, "dibujo: fondos.txt:3:11: faltan argumentos: «bar» lleva 4 argumentos\n");
    EXPECT_EQ(s.lee("fondos.txt"), malo);
}

// Un registro escrito a mano que acaba en un comentario sin salto de línea:
// lo que se añade va en una línea nueva y no dentro del comentario.
TEST_F(IdaYVuelta, AbrirUnRegistroQueAcabaEnComentarioSinSalto) {
    s.escribe("fondos.txt", "\tcleardevice();\n\tsetfillstyle(1,4);\n\tbar(10,10,100,100);\n// sin salto");
    dibuja(DIBUJAR + RECTANGULO + clic(50, 50) + clic(200, 200) + "captura c.png\n", "--abrir");
    EXPECT_EQ(s.captura("c.png").en(20, 20), ROJO) << "la barra del registro";
    EXPECT_NE(s.lee("fondos.txt").find("// sin salto\n\tsetcolor(15);\n"), std::string::npos) << s.lee("fondos.txt");
    compara("c.png");
}

// Un registro de 48 MB (más de lo que cabía antes) se abre: fondo saca
// cualquiera de sus dibujos y dibujo --abrir redibuja el último y lo sigue.
// Su memoria se mide en bench/memoria_registro.sh.
TEST_F(IdaYVuelta, UnRegistroDe48MBSeAbre) {
    std::string r = "\tcleardevice();\n\tsetfillstyle(1,4);\n\tbar(0,0,639,439);\n\tcleardevice();\n";
    r.reserve(49u << 20);
    std::vector<int> esperado(640 * 440, NEGRO);
    for (int i = 0; r.size() < (48u << 20); ++i) {
        const int x = i % 640, y = i / 640 % 440, c = i % 15 + 1;
        r += "\tputpixel(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(c) + ");\n";
        esperado[static_cast<std::size_t>(y * 640 + x)] = c;
    }
    r += "// fin\n";
    s.escribe("fondos.txt", r);
    const auto como_el_ultimo = [&esperado](const Captura& c) {
        int distintos = 0;
        for (int y = 0; y < 440; ++y)
            for (int x = 0; x < 640; ++x) distintos += c.en(x, y) != esperado[static_cast<std::size_t>(y * 640 + x)];
        return distintos;
    };
    for (const char* bloque : {"1", "2"}) {
        const Resultado f = s.ejecuta_sin_guion("fondo", {"fondos.txt", "--bloque", bloque, "--png", "fondo.png"});
        ASSERT_EQ(f.estado, 0) << f.errores;
        const Captura c = s.captura("fondo.png");
        if (bloque[0] == '1')
            EXPECT_EQ(c.cuenta(0, 0, 639, 439, ROJO), 640 * 440);
        else
            EXPECT_EQ(como_el_ultimo(c), 0);
    }
    dibuja(DIBUJAR + "captura abierto.png\n" + RECTANGULO + clic(50, 20) + clic(600, 60) + "captura mas.png\n",
           "--abrir");
    EXPECT_EQ(como_el_ultimo(s.captura("abierto.png")), 0);
    const std::string despues = s.lee("fondos.txt");
    ASSERT_EQ(despues.substr(0, r.size()), r);
    EXPECT_EQ(despues.substr(r.size()), "\tsetcolor(15);\n\tsetlinestyle(0,0,1);\n\trectangle(50,20,600,60);\n");
    compara("mas.png");
}

TEST(Fondo, UsoYErroresConSuEstado) {
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        std::string errores;
    };
    const Caso casos[] = {
        {{}, 2, "fondo: falta el FICHERO del registro (--ayuda da el uso)\n"},
        {{"no.txt", "--png", "p.png"}, 2, "fondo: no se puede leer el registro «no.txt»: no existe\n"},
        {{"malo.txt", "--png", "p.png"}, 2, "fondo: malo.txt:2:1: orden desconocida «pinta»\n"},
        {{"r.txt", "otro.txt"}, 2, "fondo: argumento inesperado «otro.txt» (--ayuda da la lista)\n"},
        {{"r.txt", "--bloque", "0", "--png", "p.png"}, 2,
         "fondo: valor no válido para --bloque: «0» (un entero desde 1)\n"},
        {{"r.txt", "--png", "no/hay/p.png"}, 4, "fondo: No se pudo escribir la captura no/hay/p.png: no existe\n"},
        {{"r.txt", "--programa", "no/hay/p.cpp"}, 4, "fondo: no se pudo escribir el programa «no/hay/p.cpp»: no existe\n"},
        {{"r.txt", "--programa", "r.txt"}, 2, "fondo: la salida «r.txt» es el propio registro\n"},
        // Ni se espera a quien escriba en un FIFO ni se lee /dev/zero sin fin.
        {{"fifo", "--png", "p.png"}, 2, "fondo: no se puede leer el registro «fifo»: no es un fichero normal\n"},
        {{"cero", "--png", "p.png"}, 2, "fondo: no se puede leer el registro «cero»: no es un fichero normal\n"},
    };
    for (const Caso& c : casos) {
        Sesion s;
        s.escribe("r.txt", "\tcleardevice();\n\tbar(1,2,3,4);\n");
        s.escribe("malo.txt", "\tcleardevice();\npinta();\n");
        ASSERT_EQ(::mkfifo((s.dir() / "fifo").c_str(), 0644), 0);
        std::filesystem::create_symlink("/dev/zero", s.dir() / "cero");
        const Resultado r = s.ejecuta_sin_guion("fondo", c.argumentos);
        EXPECT_EQ(r.estado, c.estado) << c.errores;
        EXPECT_EQ(r.errores, c.errores);
        EXPECT_FALSE(s.existe("p.png"));
        EXPECT_EQ(s.lee("r.txt"), "\tcleardevice();\n\tbar(1,2,3,4);\n");
    }
}

// fondo sin --png ni --programa muestra el dibujo hasta una tecla o un clic.
TEST(Fondo, MuestraElDibujoHastaUnaTeclaOUnClic) {
    for (const char* fin : {"tecla a\n", "pulsa\n", "pulsa derecho\n"}) {
        SCOPED_TRACE(fin);
        Sesion s;
        s.escribe("r.txt", "\tcleardevice();\n\tsetfillstyle(1,4);\n\tbar(10,10,20,20);\n");
        const Resultado r = s.ejecuta("fondo", std::string("captura c.png\n") + fin, {"r.txt"});
        EXPECT_EQ(r.estado, 0) << r.errores;
        EXPECT_EQ(s.captura("c.png").cuenta(10, 10, 20, 20, ROJO), 121);
    }
}

}  // namespace
}  // namespace pruebas
