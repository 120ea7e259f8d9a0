// Los pisos del proyecto (docs/arquitectura.md): cada #include "…" del código
// apunta a su piso o a uno de debajo. Se miran las fuentes, no lo compilado:
// así un include que sube falla aquí aunque compile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string desde;  // fichero, relativo a las fuentes
    std::string a;      // lo que incluye
    bool sistema;       // #include <…>
};

// Todos los #include de las carpetas del producto.
std::vector<Include> includes() {
    static const std::regex inc(R"re(^\s*#\s*include\s+(["<])([^">]+)[">])re");
    std::vector<Include> r;
    const fs::path raiz(DIR_FUENTES);
    for (const char* carpeta : {"plataforma", "comun", "dibujo", "lanzadores", "fondo"})
        for (const auto& e : fs::recursive_directory_iterator(raiz / carpeta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
            std::ifstream f(e.path());
            std::string linea;
            std::smatch m;
            while (std::getline(f, linea))
                if (std::regex_search(linea, m, inc))
                    r.push_back({fs::relative(e.path(), raiz).generic_string(), m[2].str(), m[1] == "<"});
        }
    return r;
}

// La unidad de un fichero de plataforma/: su carpeta (la de cada anfitrión con
// pantalla, aparte), o la raíz.
std::string unidad(const std::string& ruta) {
    std::vector<std::string> partes;
    for (const auto& p : fs::path(ruta)) partes.push_back(p.string());
    if (partes.size() <= 2) return "raiz";
    if (partes[1] == "anfitriones" && partes.size() > 3) return "anfitriones/" + partes[2];
    return partes[1];
}

// El piso de cada unidad de plataforma/, de abajo arriba.
int piso(const std::string& u) {
    if (u == "sistema") return 0;
    if (u == "raiz") return 1;  // pantalla, página 437 y la interfaz del anfitrión
    if (u == "fuentes") return 2;
    if (u == "graficos" || u == "dispositivos") return 3;
    if (u == "anfitriones") return 4;  // el guion, sin ventana
    if (u == "pc") return 5;
    if (u.starts_with("anfitriones/")) return 6;  // los anfitriones con pantalla
    return -1;
}

}  // namespace

TEST(Capas, CadaIncludeApuntaASuPisoOAUnoDeDebajo) {
    const std::vector<Include> todos = includes();
    ASSERT_GT(todos.size(), 100u);
    std::vector<std::string> malos;
    for (const Include& i : todos) {
        if (i.sistema) continue;
        const bool de_programa = i.desde.starts_with("dibujo/") || i.desde.starts_with("lanzadores/") ||
                                 i.desde.starts_with("fondo/");
        const bool a_plataforma = i.a.starts_with("plataforma/");
        std::string motivo;
        if (i.a.starts_with("comun/") && !i.desde.starts_with("comun/") && !de_programa)
            motivo = "plataforma/ no conoce comun/";
        else if (de_programa && a_plataforma)
            motivo = "un programa sólo ve comun/";
        else if (i.desde.starts_with("comun/") && i.a.starts_with("plataforma/anfitriones/"))
            motivo = "comun/ no conoce ningún anfitrión";
        else if (i.desde.starts_with("plataforma/") && a_plataforma) {
            const std::string de = unidad(i.desde), a = unidad(i.a);
            if (piso(de) < 0 || piso(a) < 0)
                motivo = "carpeta sin piso: " + (piso(de) < 0 ? de : a);
            else if (de != a && piso(a) >= piso(de))
                motivo = de + " no puede incluir " + a;
        }
        if (!motivo.empty()) malos.push_back(i.desde + " → " + i.a + ": " + motivo);
    }
    std::string lista;
    for (const auto& m : malos) lista += "\n  " + m;
    EXPECT_TRUE(malos.empty()) << lista;
}

// Cada anfitrión con pantalla es el único que sabe de lo suyo (SDL y X11 la
// ventana, emscripten la página): el núcleo, comun/ y los programas se
// compilan y se enlazan sin ellos.
TEST(Capas, SoloSuAnfitrionIncluyeSdlX11OEmscripten) {
    struct Exclusiva {  // una cabecera de fuera y la única carpeta que la incluye
        const char* cabecera;
        const char* carpeta;
    };
    constexpr Exclusiva EXCLUSIVAS[] = {
        {"SDL", "plataforma/anfitriones/ventana/"},
        {"X11/", "plataforma/anfitriones/ventana/"},
        {"emscripten", "plataforma/anfitriones/web/"},
    };
    std::vector<std::string> malos;
    for (const Include& i : includes())
        for (const Exclusiva& d : EXCLUSIVAS)
            if (i.sistema && i.a.starts_with(d.cabecera) && !i.desde.starts_with(d.carpeta))
                malos.push_back(i.desde + " → <" + i.a + ">");
    std::string lista;
    for (const auto& m : malos) lista += "\n  " + m;
    EXPECT_TRUE(malos.empty()) << lista;
}

// Dentro de comun/ y de cada programa, los módulos (x.h con su x.cpp) no se
// incluyen en círculo: cada uno se apoya sólo en los de debajo.
TEST(Capas, LosModulosDeUnaCarpetaNoSeIncluyenEnCirculo) {
    // Módulo de un fichero o de lo que incluye: carpeta y nombre sin extensión.
    const auto modulo = [](const fs::path& p) { return (p.parent_path() / p.stem()).generic_string(); };
    std::map<std::string, std::set<std::string>> usa;
    for (const Include& i : includes()) {
        const fs::path desde(i.desde);
        const std::string carpeta = desde.begin()->string();
        if (i.sistema || carpeta == "plataforma") continue;
        // "x.h" es de la misma carpeta; "carpeta/x.h", desde la raíz.
        const fs::path a = i.a.find('/') == std::string::npos ? desde.parent_path() / i.a : fs::path(i.a);
        if (a.begin()->string() != carpeta || modulo(a) == modulo(desde)) continue;
        usa[modulo(desde)].insert(modulo(a));
    }
    ASSERT_TRUE(usa.contains("dibujo/lienzo"));
    // Búsqueda en profundidad: un módulo que se vuelve a ver en el camino cierra un círculo.
    std::map<std::string, int> visto;  // 1 en el camino, 2 acabado
    std::vector<std::string> camino, circulos;
    const std::function<void(const std::string&)> recorre = [&](const std::string& m) {
        visto[m] = 1;
        camino.push_back(m);
        for (const std::string& s : usa[m]) {
            if (visto[s] == 1) {
                std::string c;
                for (auto it = std::find(camino.begin(), camino.end(), s); it != camino.end(); ++it) c += *it + " → ";
                circulos.push_back(c + s);
            } else if (visto[s] == 0) {
                recorre(s);
            }
        }
        camino.pop_back();
        visto[m] = 2;
    };
    for (const auto& [m, _] : usa)
        if (visto[m] == 0) recorre(m);
    std::string lista;
    for (const auto& c : circulos) lista += "\n  " + c;
    EXPECT_TRUE(circulos.empty()) << lista;
}
