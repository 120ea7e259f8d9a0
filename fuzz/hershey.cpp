// Tipos trazados con bytes cualesquiera: el lector de Hershey, la composición
// de la página 437 y la carga desde el fichero de la carpeta actual, que con
// un fichero malo vuelve a la fuente 0 sin más.
#include <unistd.h>


#include "apoyo.h"
#include "plataforma/fuentes/trazadas.h"

namespace f = plataforma::fuentes;

namespace {

// La carpeta propia como directorio actual, para que la carga lea el fichero de la entrada.
void en_carpeta_propia() {
    static bool hecho = false;
    if (hecho) return;
    if (::chdir(fuzz::carpeta_temporal().c_str()) != 0) fuzz::roto("sin carpeta temporal");
    ::setenv("PINTOLAR_HERSHEY", "", 1);  // sólo la carpeta actual
    hecho = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    en_carpeta_propia();
    std::string motivo;
    const auto h = f::lee_hershey({datos, n}, &motivo);
    if (!h) {
        fuzz::exige(!motivo.empty(), "rechazo sin motivo");
    } else {
        fuzz::exige(h->glifos.size() >= f::GLIFOS_MINIMOS, "fuente aceptada con pocos glifos");
        const f::TipoTrazado t = f::compone(*h);
        fuzz::exige(t.arriba <= t.abajo, "caja de letras del revés");
    }
    if (std::FILE* fichero = std::fopen("futural.jhf", "wb")) {
        std::fwrite(datos, 1, n, fichero);
        std::fclose(fichero);
    }
    f::olvida_trazados();
    const f::TipoTrazado* cargado = f::tipo_trazado(2);
    fuzz::exige((cargado != nullptr) == h.has_value(), "la carga no coincide con la lectura");
    return 0;
}
