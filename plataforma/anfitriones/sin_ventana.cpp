#include "plataforma/anfitriones/sin_ventana.h"

#include <cstdio>
#include <cstdlib>

#include "plataforma/dispositivos/raton.h"
#include "plataforma/dispositivos/teclado.h"
#include "plataforma/graficos/png.h"
#include "plataforma/pantalla.h"
#include "plataforma/senales.h"

namespace plataforma {

namespace {

using guion::Accion;
namespace d = dispositivos;

// El guion se sigue así: antes de cada acción el programa corre hasta quedar
// ocioso, es decir, bloqueado esperando una tecla o tras preguntar al ratón o
// al teclado Ocio::UMBRAL veces seguidas sin nada nuevo que contarle. Entonces
// la acción surte efecto y la cuenta vuelve a empezar. Acabado el guion, el
// programa corre hasta quedar ocioso otra vez; si sigue vivo, "guion agotado"
// y estado 3.
class AnfitrionGuion final : public Anfitrion {
public:
    AnfitrionGuion(std::vector<Accion> acciones, std::string nombre)
        : acciones_(std::move(acciones)), nombre_(std::move(nombre)) {}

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
        if (siguiente_ >= acciones_.size()) {
            std::fputs("guion agotado\n", stderr);
            std::exit(3);
        }
        const Accion& a = acciones_[siguiente_++];
        switch (a.tipo) {
        case Accion::Tipo::Mueve: d::raton().mueve(a.x, a.y); break;
        case Accion::Tipo::Pulsa:
            d::raton().baja(a.boton);
            d::raton().sube(a.boton);
            break;
        case Accion::Tipo::Baja: d::raton().baja(a.boton); break;
        case Accion::Tipo::Sube: d::raton().sube(a.boton); break;
        case Accion::Tipo::Tecla: d::teclado().mete(a.tecla); break;
        case Accion::Tipo::Captura: {
            std::string error;
            if (!graficos::escribe_png(pantalla(), a.fichero, &error)) {
                std::fprintf(stderr, "%s:%d: %s\n", nombre_.c_str(), a.linea, error.c_str());
                std::exit(4);
            }
            break;
        }
        case Accion::Tipo::Espera: break;
        case Accion::Tipo::Fin: std::exit(0);
        }
    }

    std::vector<Accion> acciones_;
    std::string nombre_;
    std::size_t siguiente_ = 0;
    Ocio ocio_;
    std::uint64_t reloj_ = 0;
};

}  // namespace

std::unique_ptr<Anfitrion> crea_anfitrion_guion(std::vector<Accion> acciones, std::string nombre_guion) {
    return std::make_unique<AnfitrionGuion>(std::move(acciones), std::move(nombre_guion));
}

}  // namespace plataforma
