// El lector de fuentes PSF (las de consola del sistema) con bytes cualesquiera:
// lo aceptado cuadra con su cabecera y sus glifos se leen sin salirse.
#include "apoyo.h"
#include "plataforma/fuentes/psf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    std::string motivo;
    const auto f = plataforma::fuentes::lee_psf({datos, n}, &motivo);
    if (!f) {
        fuzz::exige(!motivo.empty(), "rechazo sin motivo");
        return 0;
    }
    fuzz::exige(f->ancho > 0 && f->alto > 0 && f->numero > 0, "medidas vacías");
    fuzz::exige(f->bytes_fila == (f->ancho + 7) / 8, "bytes por fila");
    const std::size_t glifo = static_cast<std::size_t>(f->alto) * static_cast<std::size_t>(f->bytes_fila);
    fuzz::exige(f->mapas.size() == glifo * static_cast<std::size_t>(f->numero), "mapas de otro tamaño");
    for (const auto& [c, g] : f->unicode) fuzz::exige(g >= 0 && g < f->numero, "tabla Unicode fuera de los glifos");
    for (int g = 0; g < f->numero; g += 1 + f->numero / 8) fuzz::exige(f->glifo(g).size() == glifo, "glifo cortado");
    for (const char32_t c : {U' ', U'A', U'ñ', U'\u2591', U'\xFFFD'}) {
        const int g = f->busca(c);
        fuzz::exige(g >= -1 && g < f->numero, "busca fuera de los glifos");
    }
    return 0;
}
