#include "plataforma/anfitriones/sin_ventana.h"

#include <cstdio>
#include <cstdlib>

#include "plataforma/anfitriones/teclas.h"
#include "plataforma/sistema/cita.h"
#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/graficos/png.h"
#include "plataforma/pantalla.h"
#include "plataforma/sistema/senales.h"

namespace plataforma {

namespace {

using guion::Paso;
namespace d = dispositivos;

// El guion se sigue así: antes de cada acción el programa corre hasta quedar
// ocioso, es decir, bloqueado esperando una tecla o tras preguntar al ratón o
// al teclado Ocio::UMBRAL veces seguidas sin nada nuevo que contarle. Entonces
// la acción surte efecto y la cuenta vuelve a empezar. Acabado el guion, el
// programa corre hasta quedar ocioso otra vez; si sigue vivo, "guion agotado"
// y estado 3.
class AnfitrionGuion final : public Anfitrion {
public:
    AnfitrionGuion(guion::Lectura lectura, std::string nombre)
        : lectura_(std::move(lectura)), recorrido_(lectura_), nombre_(legible(nombre)) {}

    std::string abre_pantalla() override { return {}; }
    void cierra_pantalla() override {}
    void consulta(bool novedad) override {
        senales::atiende();
        if (ocio_.cuenta(novedad)) da_paso();
    }
    bool espera_tecla() override {
        senales::atiende();
        while (!d::teclado().hay()) da_paso();
        return true;
    }
    void espera(unsigned ms) override { reloj_ += ms; }
    std::uint64_t reloj_ms() override { return reloj_; }
    void tono(int) override {}
    bool teclado_en_modo_texto() const override { return true; }

private:
    void da_paso() {
        ocio_.reinicia();
        const std::optional<Paso> siguiente = recorrido_.siguiente();
        if (!siguiente) {
            std::fputs("guion agotado\n", stderr);
            std::exit(3);
        }
        const Paso& a = *siguiente;
        switch (a.tipo) {
        case Paso::Tipo::Mueve: d::raton().mueve(a.x, a.y); break;
        case Paso::Tipo::Pulsa:
            d::raton().baja(a.boton);
            d::raton().sube(a.boton);
            break;
        case Paso::Tipo::Baja: d::raton().baja(a.boton); break;
        case Paso::Tipo::Sube: d::raton().sube(a.boton); break;
        case Paso::Tipo::Tecla: d::teclado().mete(a.tecla); break;
        case Paso::Tipo::TeclaAnfitrion: atiende_tecla_anfitrion(a.anfitrion); break;
        case Paso::Tipo::Captura: {
            std::string error;
            if (!graficos::escribe_png(pantalla(), std::string(a.fichero), &error)) {
                std::fprintf(stderr, "%s:%d: %s\n", nombre_.c_str(), a.linea, error.c_str());
                std::exit(4);
            }
            break;
        }
        case Paso::Tipo::Espera: break;
        case Paso::Tipo::Fin: std::exit(0);
        }
    }

    guion::Lectura lectura_;
    guion::Recorrido recorrido_;
    std::string nombre_;
    Ocio ocio_;
    std::uint64_t reloj_ = 0;
};

}  // namespace

std::unique_ptr<Anfitrion> crea_anfitrion_guion(guion::Lectura lectura, std::string nombre_guion) {
    return std::make_unique<AnfitrionGuion>(std::move(lectura), std::move(nombre_guion));
}

}  // namespace plataforma
