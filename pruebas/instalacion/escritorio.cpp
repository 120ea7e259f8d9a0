// Entradas de menú, metainfo y páginas de manual: pasan sus validadores y las
// páginas nombran las mismas opciones que --ayuda.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apoyo/sesion.h"
#include "instalado.h"

namespace fs = std::filesystem;
using instalado::comillas;

namespace {

// The listing is not recursive and its order is unspecified. A directory that doesn't exist makes
// the iterator throw, so the calling test fails instead of checking nothing.
std::vector<fs::path> en(const fs::path& dir, const std::string& terminacion) {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().string().ends_with(terminacion)) r.push_back(e.path());
    return r;
}

// The pattern has to match the whole file name, ending in a dot and one digit: "dibujo.1" is
// taken, "dibujo.1.gz" is not.
std::vector<fs::path> paginas() {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(fs::path(DIR_FUENTES) / "docs/man"))
        if (std::regex_match(e.path().filename().string(), std::regex(R"(.+\.[0-9])"))) r.push_back(e.path());
    return r;
}

// Las opciones largas (--algo) de un texto.
std::set<std::string> opciones_de(const std::string& texto) {
    std::set<std::string> r;
    // Being greedy, it takes "--carpeta-personal" whole and not as "--carpeta", and it stops at
    // "=" or a space. Short options such as "-h" don't match.
    const std::regex opcion(R"(--[a-z][a-z-]*)");
    for (std::sregex_iterator i(texto.begin(), texto.end(), opcion), fin; i != fin; ++i) r.insert(i->str());
    return r;
}

}  // namespace

TEST(Escritorio, PasanSusValidadores) {
    std::vector<std::string> ordenes;
    const fs::path escritorio = fs::path(DIR_FUENTES) / "datos/escritorio";
    for (const auto& f : en(escritorio, ".desktop")) ordenes.push_back("desktop-file-validate " + comillas(f));
    for (const auto& f : en(fs::path(DIR_CONSTRUCCION) / "escritorio", ".metainfo.xml"))
        ordenes.push_back("appstreamcli validate --no-net --pedantic " + comillas(f));
    for (const auto& p : paginas()) {
        // With -z groff prints no formatted page, so whatever text comes back is a diagnostic and
        // breaks the empty output expected below.
        ordenes.push_back("groff -man -ww -z " + comillas(p));
        ordenes.push_back("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + comillas(p) + " >/dev/null");
    }
    for (const auto& o : ordenes) {
        const auto r = instalado::ejecuta(o);
        EXPECT_EQ(r.estado, 0) << o << "\n" << r.salida;
        // appstreamcli resume con «Validation was successful»; los demás, callados.
        if (!o.starts_with("appstreamcli")) EXPECT_EQ(r.salida, "") << o;
        else EXPECT_EQ(r.salida.find("W:"), std::string::npos) << r.salida;
    }
}

// Cada programa con página y ejecutable: las opciones de la sección OPCIONES
// son exactamente las de su --ayuda.
TEST(Escritorio, LasPaginasNombranLasOpcionesDeLaAyuda) {
    std::set<std::string> comparados;
    for (const auto& p : paginas()) {
        const std::string programa = p.stem().string();
        // Pages outside section 1 and programs that weren't built are skipped silently; the check
        // after the loop keeps that from hiding a missing program.
        if (p.extension() != ".1" || !fs::exists(fs::path(DIR_BIN) / programa)) continue;
        SCOPED_TRACE(programa);
        std::ifstream f(p);
        std::stringstream t;
        t << f.rdbuf();
        std::string pagina = t.str();
        const auto desde = pagina.find(".SH OPCIONES");
        ASSERT_NE(desde, std::string::npos);
        const auto hasta = pagina.find("\n.SH ", desde + 1);
        // If OPCIONES is the last section, hasta is npos; the difference is still larger than what
        // remains, and substr cuts at the end of the page.
        pagina = pagina.substr(desde, hasta - desde);
        // En roff el guion se escribe \-; sólo cuentan las líneas de .TP.
        std::string en_tp;
        // Turns "\-\-guion" into "--guion"; otherwise opciones_de would find no option written
        // with roff hyphens.
        std::istringstream lineas(std::regex_replace(pagina, std::regex(R"(\\-)"), "-"));
        bool tras_tp = false;
        for (std::string l; std::getline(lineas, l);) {
            // The flag is read before it is updated, so just the line right after .TP, the tag, is
            // kept. An option mentioned in the description below it doesn't count.
            if (tras_tp) en_tp += l + "\n";
            tras_tp = l == ".TP";
        }
        pruebas::Sesion s;
        const auto r = s.ejecuta_sin_guion(programa, {"--ayuda"});
        ASSERT_EQ(r.estado, 0);
        // Drops the help text from the line starting with "Teclas" on; without such a line, find
        // gives npos and the whole output is kept.
        const auto bloque = r.salida.substr(0, r.salida.find("\nTeclas"));
        EXPECT_EQ(opciones_de(en_tp), opciones_de(bloque));
        comparados.insert(programa);
    }
    for (const char* p : {"dibujo", "pant", "pantalla"}) EXPECT_TRUE(comparados.contains(p)) << p;
}
