// Controlador del ratón del PC emulado: la interrupción 0x33, servicios 0 a 8.
// Guarda posición, rango, nivel de visibilidad y contadores por botón; los
// anfitriones lo alimentan (movimientos, pulsaciones) y leen qué presentar.
#pragma once

#include <array>
#include <cstdint>

namespace plataforma::dispositivos {

inline constexpr int BOTONES = 3;  // 0 izquierdo, 1 derecho, 2 central

// Los registros que usa el controlador, a la entrada y a la salida.
struct Registros {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class Raton {
public:
    // Atiende un servicio. Sin ratón instalado nadie contesta: los registros
    // vuelven tal como entraron.
    Registros servicio(Registros r);

    // Con --sin-raton no hay controlador.
    void pon_instalado(bool si) { instalado_ = si; }
    bool instalado() const { return instalado_; }

    // Entrada del anfitrión: el puntero está en (x, y) de la pantalla; se
    // recorta al rango en vigor.
    void mueve(int x, int y);
    void baja(int boton);
    void sube(int boton);
    // Un cambio de modo de vídeo deja el puntero oculto en el nivel -1, como
    // el reset: el controlador no sabe qué quedó en la pantalla nueva.
    void al_cambiar_modo();

    // Lo que el anfitrión presenta.
    int x() const { return x_; }
    int y() const { return y_; }
    int nivel() const { return nivel_; }
    bool visible() const { return instalado_ && nivel_ == 0; }
    // Sube cada vez que cambia lo que se ve del puntero (posición o visibilidad).
    std::uint64_t version() const { return version_; }

    // Vuelve al estado de antes del primer reset (para las pruebas).
    void olvida() { *this = Raton{}; }

private:
    struct Boton {
        bool abajo = false;
        std::uint16_t pulsaciones = 0, sueltas = 0;
        int xp = 0, yp = 0, xs = 0, ys = 0;  // dónde fue la última de cada
    };
    void reinicia();
    void situa(int x, int y);
    void recorta();

    bool instalado_ = true;
    int x_ = 320, y_ = 240;
    int xmin_ = 0, xmax_ = 639, ymin_ = 0, ymax_ = 479;
    int nivel_ = -1;
    std::array<Boton, BOTONES> botones_{};
    std::uint64_t version_ = 0;
    int xvisto_ = -1, yvisto_ = -1;  // la última posición contada al programa
};

Raton& raton();

}  // namespace plataforma::dispositivos
