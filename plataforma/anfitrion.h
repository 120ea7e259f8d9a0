// El anfitrión del PC emulado: quien alimenta los dispositivos con la entrada
// de fuera y muestra la pantalla: la ventana SDL, la página web o el guion
// sin ventana. Los dispositivos y los programas no saben cuál corre.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace plataforma {

// Cómo se lleva la pantalla a la ventana (ver anfitriones/ventana/escalado.h).
enum class Escalado { Automatico, Entero, Nitido };

// Lo que el anfitrión con pantalla recibe al crearse: quién es la ventana en
// el escritorio y cómo se presenta. La identidad la pone el programa; el resto
// sale de las opciones de la línea de órdenes.
struct OpcionesVentana {
    std::string titulo = "Pintolar";
    std::string programa = "pintolar";  // para los avisos en la salida de errores
    // Clase de X11 e id de Wayland, la de la entrada de menú del programa para
    // que el panel asocie la ventana a ella; vacía, la que dé SDL.
    std::string clase;
    std::string icono;  // nombre del icono instalado; vacío, el del sistema
    int escala = 0;  // 0: la que quepa en el escritorio
    Escalado escalado = Escalado::Automatico;
    bool pantalla_completa = false;
};

class Anfitrion {
public:
    virtual ~Anfitrion() = default;

    // Abre la pantalla del modo gráfico. Devuelve "" o el motivo del fallo.
    virtual std::string abre_pantalla() = 0;
    virtual void cierra_pantalla() = 0;
    // El programa ha preguntado al ratón o al teclado; `novedad` si la
    // respuesta traía algo nuevo. Aquí el anfitrión atiende sus eventos y,
    // si el programa está ocioso, espera o da el siguiente paso del guion.
    virtual void consulta(bool novedad) = 0;
    // El programa espera una tecla: vuelve cuando hay una en el búfer del
    // teclado, o con false si ya no llegará ninguna.
    virtual bool espera_tecla() = 0;
    // delay(): deja pasar ms milisegundos.
    virtual void espera(unsigned ms) = 0;
    // Reloj en milisegundos (virtual en el guion).
    virtual std::uint64_t reloj_ms() = 0;
    // Tono del altavoz en hercios; 0 es silencio.
    virtual void tono(int hz) = 0;
    // MueveRaton: el puntero del anfitrión, si lo hay, salta a ese píxel.
    virtual void salta_puntero(int x, int y) { (void)x, (void)y; }
    // Dónde está el puntero del anfitrión sobre la pantalla, si lo sabe
    // (el reset del controlador lo deja ahí).
    virtual bool puntero_anfitrion(int& x, int& y) { (void)x, (void)y; return false; }
    // En modo texto las teclas vienen del búfer del teclado (el guion) y no
    // del terminal.
    virtual bool teclado_en_modo_texto() const { return false; }
    // Alt+Intro: pantalla completa o ventana; sin ventana no hay nada que cambiar.
    virtual void alterna_pantalla_completa() {}
    // Un aviso del anfitrión para la persona (la captura guardada): va a la
    // salida de errores; la ventana lo enseña además un rato sobre la pantalla.
    virtual void avisa(const std::string& texto);
    // Fin del programa, desde atexit: cerrar ventana y sonido.
    virtual void termina() {}
};

// El anfitrión en uso. Hasta que arranca el PC es uno nulo: pantalla en
// memoria, sin entrada y con reloj virtual (lo usan las pruebas unitarias).
Anfitrion& anfitrion();

// Las tres llamadas en las que el programa puede quedarse esperando: así las
// hacen los dispositivos. En el navegador las define el anfitrión de la
// página y van directas a él cuando es el que corre, sin la tabla virtual:
// ASYNCIFY sólo tiene que preparar para dormir el camino de verdad hasta una
// espera y no cada llamada indirecta (la página pesa un cuarto menos).
#if defined(__EMSCRIPTEN__)
void consulta_anfitrion(bool novedad);
bool espera_tecla_anfitrion();
void espera_anfitrion(unsigned ms);
#else
inline void consulta_anfitrion(bool novedad) { anfitrion().consulta(novedad); }
inline bool espera_tecla_anfitrion() { return anfitrion().espera_tecla(); }
inline void espera_anfitrion(unsigned ms) { anfitrion().espera(ms); }
#endif
// Cambia el anfitrión en uso; el anterior se destruye.
void pon_anfitrion(std::unique_ptr<Anfitrion> nuevo);

// La regla de ocio de los dos anfitriones: el programa está ocioso cuando ha
// preguntado UMBRAL veces seguidas sin que hubiera nada nuevo que contarle.
// Cualquier entrada que llega de fuera (o un paso del guion) vuelve a empezar
// la cuenta, para que el programa vea lo nuevo antes de que se le haga esperar.
class Ocio {
public:
    static constexpr int UMBRAL = 50;
    // Cuenta una consulta; true si el programa está ocioso.
    bool cuenta(bool novedad) {
        if (novedad) {
            seguidas_ = 0;
            return false;
        }
        if (seguidas_ < UMBRAL) ++seguidas_;
        return seguidas_ >= UMBRAL;
    }
    void reinicia() { seguidas_ = 0; }
    bool ocioso() const { return seguidas_ >= UMBRAL; }

private:
    int seguidas_ = 0;
};

}  // namespace plataforma
