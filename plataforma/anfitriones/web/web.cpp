#include "plataforma/anfitriones/web/web.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/anfitriones/entrada.h"
#include "plataforma/dispositivos/puntero.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/graficos/png_propio.h"
#include "plataforma/pantalla.h"
#include "plataforma/sistema/disco.h"

// Lo que hace la página, en pintolar.js. El cuerpo de cada EM_JS llega a la
// página en una sola línea: dentro no caben comentarios de //.
EM_JS(int, web_saca_evento, (int* datos), { return Pintolar.sacaEvento(datos); });
EM_JS(int, web_hay_evento, (), { return Pintolar.cola.length > 0 ? 1 : 0; });
EM_ASYNC_JS(int, web_espera, (int ms), { return await Pintolar.espera(ms); });
EM_ASYNC_JS(void, web_duerme, (int ms), { await Pintolar.duerme(ms); });
EM_ASYNC_JS(void, web_cede, (), { await Pintolar.cede(); });
EM_JS(void, web_presenta, (const void* rgba, int desde, int hasta), { Pintolar.presenta(rgba, desde, hasta); });
EM_JS(void, web_mide_cuadro, (double ms, int filas), { Pintolar.mideCuadro(ms, filas); });
EM_JS(void, web_tono, (int hz), { Pintolar.tono(hz); });
EM_JS(int, web_toma_peticion, (), { return Pintolar.tomaPeticion(); });
EM_JS(int, web_largo_peticion, (), {
    var p = Pintolar.peticion;
    return p && p.bytes ? p.bytes.length : 0;
});
EM_JS(void, web_copia_peticion, (void* destino), { HEAPU8.set(Pintolar.peticion.bytes, destino); });
EM_JS(char*, web_nombre_peticion, (), {
    var p = Pintolar.peticion;
    var n = p && p.nombre ? p.nombre : "";
    var largo = lengthBytesUTF8(n) + 1;
    var s = _malloc(largo);
    stringToUTF8(n, s, largo);
    return s;
});
EM_JS(char*, web_nombre_libre, (const char* pedido), {
    var n = Pintolar.nombreLibre(UTF8ToString(pedido));
    var largo = lengthBytesUTF8(n) + 1;
    var s = _malloc(largo);
    stringToUTF8(n, s, largo);
    return s;
});
EM_JS(void, web_descarga, (const void* datos, int largo, const char* nombre, const char* tipo), {
    Pintolar.descarga(HEAPU8.slice(datos, datos + largo), UTF8ToString(nombre), UTF8ToString(tipo));
});
EM_JS(void, web_muestra, (const char* texto), { Pintolar.muestra(UTF8ToString(texto)); });
EM_JS(void, web_pantalla_completa, (), { Pintolar.pantallaCompleta(); });
EM_ASYNC_JS(void, web_reinicia_con, (const char* registro), { await Pintolar.reiniciaCon(UTF8ToString(registro)); });

namespace plataforma {

namespace {

namespace d = dispositivos;

// Los mismos números que Pintolar.MUEVE... y Pintolar.DESCARGA_PNG... en pintolar.js.
enum Evento { NINGUNO = 0, MUEVE = 1, BAJA = 2, SUBE = 3, TECLA = 4, TEXTO = 5 };
// Los bits de los modificadores de una tecla.
enum Bits { CTRL = 1, ALT = 2, BLOQ_NUM = 4, MAYUS = 8, REPETIDA = 16 };
enum Peticion { DESCARGA_PNG = 1, DESCARGA_REGISTRO = 2, SUBE_REGISTRO = 3 };

// Las esperas de ocio, como en la ventana: empiezan cortas y se doblan
// mientras no llega nada; un evento despierta la espera en el acto.
constexpr int ESPERA_OCIO_MS = 16;
constexpr int ESPERA_OCIO_MAXIMA_MS = 250;
// Un programa que no queda ocioso (siempre tiene novedades) deja cada tanto
// al navegador pintar y repartir eventos; si no, la página se congela.
constexpr double CEDE_CADA_MS = 16;
// Un registro subido es texto de personas: más que esto no es un registro.
constexpr std::size_t SUBIDA_MAXIMA = std::size_t{4} << 20;

std::string libera(char* s) {
    std::string r = s ? s : "";
    std::free(s);
    return r;
}

std::string a_utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

constexpr std::array<std::uint32_t, 16> colores_rgba() {
    std::array<std::uint32_t, 16> t{};
    for (std::size_t i = 0; i < PALETA.size(); ++i)
        t[i] = PALETA[i].r | (std::uint32_t{PALETA[i].g} << 8) | (std::uint32_t{PALETA[i].b} << 16) | 0xFF000000u;
    return t;
}
constexpr auto RGBA = colores_rgba();

class AnfitrionWeb;
AnfitrionWeb* activo = nullptr;  // el que creó crea_anfitrion_web, si vive

// La regla de la página es la de la ventana: mientras el programa pregunta y
// tiene novedades no se le da nada; cuando lleva Ocio::UMBRAL preguntas sin
// novedad, cada pregunta le da un solo evento de la cola (los movimientos
// seguidos ya llegan juntos), o presenta y espera el siguiente. Así una
// herramienta nunca lee una posición antes del movimiento que vino primero.
// Las peticiones de la página se atienden aquí, en la pila del programa.
class AnfitrionWeb final : public Anfitrion {
public:
    AnfitrionWeb() { activo = this; }
    ~AnfitrionWeb() override {
        if (activo == this) activo = nullptr;
    }

    std::string abre_pantalla() override {
        abierta_ = true;
        valida_ = false;
        return {};
    }
    void cierra_pantalla() override {
        presenta();
        abierta_ = false;
    }
    void consulta(bool novedad) override;
    bool espera_tecla() override;
    void espera(unsigned ms) override;
    std::uint64_t reloj_ms() override { return static_cast<std::uint64_t>(emscripten_get_now() - inicio_); }
    void tono(int hz) override { web_tono(hz); }
    bool puntero_anfitrion(int& x, int& y) override {
        if (!conocido_) return false;
        x = px_;
        y = py_;
        return true;
    }
    void alterna_pantalla_completa() override { web_pantalla_completa(); }
    void avisa(const std::string& texto) override {
        Anfitrion::avisa(texto);
        web_muestra(texto.c_str());
    }
    void termina() override {
        web_tono(0);
        presenta();
    }

private:
    bool toma_evento();
    void espera_de_ocio();
    void atiende_peticiones();
    void sube_registro();
    void descarga_png();
    void cede_si_toca();
    void presenta();

    double inicio_ = emscripten_get_now();
    double ultima_cesion_ = inicio_;
    bool abierta_ = false;
    bool valida_ = false;
    bool conocido_ = false;
    int px_ = 0, py_ = 0;
    int espera_ocio_ms_ = ESPERA_OCIO_MS;
    Ocio ocio_;
    std::uint64_t version_presentada_ = 0;
    bool puntero_visible_ = false;
    int puntero_x_ = 0, puntero_y_ = 0;
    // La pantalla con el puntero encima tal como se presentó, y sus colores.
    std::array<std::uint8_t, ANCHO * ALTO> compuesta_{};
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(ANCHO * ALTO, RGBA[0]);
};

// --- Entrada -------------------------------------------------------------

// El siguiente evento de la página como una entrada del PC, o nada si no
// llega nada al programa (una tecla sin código en la página 437, una repetición
// de una tecla del anfitrión que no se repite). Ctrl+F5 descarga la pantalla,
// como el botón: en la página, una captura en la carpeta no la vería nadie.
bool AnfitrionWeb::toma_evento() {
    std::array<int, 3> a{};
    const int tipo = web_saca_evento(a.data());
    if (tipo == NINGUNO) return false;
    ocio_.reinicia();
    std::optional<Entrada> e;
    switch (tipo) {
    case MUEVE:
        px_ = a[0], py_ = a[1], conocido_ = true;
        e = Entrada{.tipo = Entrada::Tipo::Mueve, .x = px_, .y = py_};
        break;
    case BAJA:
    case SUBE: e = Entrada{.tipo = tipo == BAJA ? Entrada::Tipo::Baja : Entrada::Tipo::Sube, .boton = a[0]}; break;
    case TECLA: {
        const int b = a[1];
        const d::Modificadores m{(b & CTRL) != 0, (b & ALT) != 0, (b & BLOQ_NUM) != 0, (b & MAYUS) != 0};
        if (const auto h = d::tecla_anfitrion(a[0], m)) {
            if ((b & REPETIDA) && !d::se_repite(*h)) break;
            if (*h == d::TeclaAnfitrion::Captura)
                descarga_png();
            else
                e = Entrada{.tipo = Entrada::Tipo::Anfitrion, .anfitrion = *h};
        } else if (const auto t = d::tecla_fisica(a[0], m)) {
            e = Entrada{.tipo = Entrada::Tipo::Tecla, .tecla = *t};
        }
        break;
    }
    case TEXTO:
        d::teclas_de_texto(a_utf8(static_cast<char32_t>(a[0])),
                           [&e](d::Tecla t) { e = Entrada{.tipo = Entrada::Tipo::Tecla, .tecla = t}; });
        break;
    default: break;
    }
    if (e) entrega(*e);
    return true;
}

void AnfitrionWeb::descarga_png() {
    const std::vector<std::uint8_t> png = graficos::png_indexado(pantalla());
    web_descarga(png.data(), static_cast<int>(png.size()), "pantalla.png", "image/png");
}

void AnfitrionWeb::espera_de_ocio() {
    presenta();
    ultima_cesion_ = emscripten_get_now();
    if (web_espera(espera_ocio_ms_)) {
        espera_ocio_ms_ = ESPERA_OCIO_MS;
        atiende_peticiones();
        toma_evento();
    } else {
        espera_ocio_ms_ = std::min(2 * espera_ocio_ms_, ESPERA_OCIO_MAXIMA_MS);
    }
}

void AnfitrionWeb::cede_si_toca() {
    if (emscripten_get_now() - ultima_cesion_ < CEDE_CADA_MS) return;
    presenta();
    web_cede();
    ultima_cesion_ = emscripten_get_now();
}

void AnfitrionWeb::consulta(bool novedad) {
    if (!ocio_.cuenta(novedad)) {
        espera_ocio_ms_ = ESPERA_OCIO_MS;
        cede_si_toca();
        return;
    }
    atiende_peticiones();
    if (toma_evento()) {
        cede_si_toca();
        return;
    }
    espera_de_ocio();
}

bool AnfitrionWeb::espera_tecla() {
    while (!d::teclado().hay()) {
        atiende_peticiones();
        if (!toma_evento()) espera_de_ocio();
    }
    espera_ocio_ms_ = ESPERA_OCIO_MS;
    return true;
}

void AnfitrionWeb::espera(unsigned ms) {
    presenta();
    web_duerme(static_cast<int>(ms));
    ultima_cesion_ = emscripten_get_now();
}

// --- Peticiones de la página -------------------------------------------------

void AnfitrionWeb::atiende_peticiones() {
    while (const int p = web_toma_peticion()) {
        switch (p) {
        case DESCARGA_PNG: descarga_png(); break;
        case DESCARGA_REGISTRO: {
            const std::string nombre = libera(web_nombre_peticion());
            std::FILE* f = sistema::abre_para_leer(nombre.c_str(), false);
            if (!f) {
                web_muestra(("Aún no hay nada grabado en " + nombre + ".").c_str());
                break;
            }
            std::string texto;
            const std::string error = sistema::lee_entero(f, SUBIDA_MAXIMA, texto);
            std::fclose(f);
            if (!error.empty())
                web_muestra(("No se pudo leer " + nombre + ": " + error).c_str());
            else
                web_descarga(texto.data(), static_cast<int>(texto.size()), nombre.c_str(), "text/plain");
            break;
        }
        case SUBE_REGISTRO: sube_registro(); break;
        default: break;
        }
    }
}

// El registro subido se queda en la carpeta de trabajo con un nombre libre
// (nada se sobrescribe) y el programa vuelve a empezar con él.
void AnfitrionWeb::sube_registro() {
    const std::size_t largo = static_cast<std::size_t>(web_largo_peticion());
    if (largo > SUBIDA_MAXIMA) {
        web_muestra("Ese fichero es demasiado grande para ser un registro de dibujo.");
        return;
    }
    std::vector<std::uint8_t> bytes(largo);
    if (largo > 0) web_copia_peticion(bytes.data());
    const std::string nombre = libera(web_nombre_libre(libera(web_nombre_peticion()).c_str()));
    const std::string error = sistema::sustituye_fichero(
        nombre, [&bytes](int fd) { return sistema::escribe_todo(fd, bytes.data(), bytes.size()); });
    if (!error.empty()) {
        web_muestra(("No se pudo guardar " + nombre + ": " + error).c_str());
        return;
    }
    web_reinicia_con(nombre.c_str());
}

// --- Presentación --------------------------------------------------------------

// La pantalla con la flecha del controlador encima; sólo se pasan al lienzo
// las filas entre la primera y la última que cambian.
void AnfitrionWeb::presenta() {
    if (!abierta_) return;
    const double t0 = emscripten_get_now();
    const Pantalla& p = pantalla();
    const bool visible = d::raton().visible();
    const int fx = d::raton().x(), fy = d::raton().y();
    const bool misma = valida_ && p.version == version_presentada_;
    if (misma && visible == puntero_visible_ && (!visible || (fx == puntero_x_ && fy == puntero_y_))) return;
    auto en_flecha = [](bool v, int y0, int y) { return v && y >= y0 && y < y0 + d::ALTO_FLECHA; };
    int desde = ALTO, hasta = 0;
    std::array<std::uint8_t, ANCHO> fila{};
    for (int y = 0; y < ALTO; ++y) {
        const bool encima = en_flecha(visible, fy, y);
        if (misma && !encima && !en_flecha(puntero_visible_, puntero_y_, y)) continue;
        const std::size_t o = static_cast<std::size_t>(y) * ANCHO;
        std::memcpy(fila.data(), &p.pixeles[o], ANCHO);
        if (encima) {
            const std::string_view forma = d::FLECHA[static_cast<std::size_t>(y - fy)];
            for (int i = 0; i < d::ANCHO_FLECHA && fx + i < ANCHO; ++i) {
                const char c = forma[static_cast<std::size_t>(i)];
                if (c != ' ') fila[static_cast<std::size_t>(fx + i)] = c == 'X' ? 0 : 15;
            }
        }
        if (valida_ && std::memcmp(&compuesta_[o], fila.data(), ANCHO) == 0) continue;
        std::memcpy(&compuesta_[o], fila.data(), ANCHO);
        for (int x = 0; x < ANCHO; ++x) rgba_[o + static_cast<std::size_t>(x)] = RGBA[fila[static_cast<std::size_t>(x)] & 15];
        desde = std::min(desde, y);
        hasta = y + 1;
    }
    version_presentada_ = p.version;
    puntero_visible_ = visible;
    puntero_x_ = fx;
    puntero_y_ = fy;
    valida_ = true;
    if (desde >= hasta) return;
    web_presenta(rgba_.data(), desde, hasta);
    web_mide_cuadro(emscripten_get_now() - t0, hasta - desde);
}

}  // namespace

std::unique_ptr<Anfitrion> crea_anfitrion_web(OpcionesVentana) { return std::make_unique<AnfitrionWeb>(); }

// AnfitrionWeb es final: estas llamadas no pasan por la tabla virtual. Con
// otro anfitrión (el guion, el nulo) nada duerme y la indirecta no importa.
void consulta_anfitrion(bool novedad) {
    if (activo && &anfitrion() == activo)
        activo->consulta(novedad);
    else
        anfitrion().consulta(novedad);
}

bool espera_tecla_anfitrion() {
    if (activo && &anfitrion() == activo) return activo->espera_tecla();
    return anfitrion().espera_tecla();
}

void espera_anfitrion(unsigned ms) {
    if (activo && &anfitrion() == activo)
        activo->espera(ms);
    else
        anfitrion().espera(ms);
}

}  // namespace plataforma
