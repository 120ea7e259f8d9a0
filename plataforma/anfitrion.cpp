#include "plataforma/anfitrion.h"

#include <cstdio>

namespace plataforma {

namespace {

// Sin entrada de fuera: lo que el programa pida esperar no llega nunca.
class AnfitrionNulo final : public Anfitrion {
public:
    std::string abre_pantalla() override { return {}; }
    void cierra_pantalla() override {}
    void consulta(bool) override {}
    bool espera_tecla() override { return false; }
    void espera(unsigned ms) override { reloj_ += ms; }
    std::uint64_t reloj_ms() override { return reloj_; }
    void tono(int) override {}

private:
    std::uint64_t reloj_ = 0;
};

// Puntero simple a propósito: vive hasta el final, también durante atexit.
Anfitrion* actual = nullptr;

}  // namespace

Anfitrion& anfitrion() {
    if (!actual) actual = new AnfitrionNulo;
    return *actual;
}

void pon_anfitrion(std::unique_ptr<Anfitrion> nuevo) {
    delete actual;
    actual = nuevo.release();
}

void Anfitrion::avisa(const std::string& texto) { std::fprintf(stderr, "%s\n", texto.c_str()); }

}  // namespace plataforma
