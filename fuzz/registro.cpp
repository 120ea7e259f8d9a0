// El lector de registros ante textos cualesquiera: nunca se cae, en flujo
// (con la fuente dando trozos del tamaño que elige la entrada) lee lo mismo y
// falla en el mismo sitio que con todo en memoria, y lo que lee, escrito de
// nuevo en C, se vuelve a leer igual.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "comun/sentencias.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    namespace r = sentencias;
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    const r::Lectura l = r::lee_registro(texto);
    const std::size_t trozo = tamano == 0 ? 1 : 1 + datos[0] % 16;
    std::size_t dado = 0;
    r::Lector flujo([&](char* destino, std::size_t n) {
        n = std::min({n, trozo, tamano - dado});
        std::memcpy(destino, texto.data() + dado, n);
        dado += n;
        return n;
    });
    r::Sentencia s;
    std::size_t i = 0;
    for (; flujo.siguiente(s); ++i) {
        if (l.error) continue;  // en memoria, con un error no queda ninguna
        if (i >= l.sentencias.size() || s.orden != l.sentencias[i].orden || s.a != l.sentencias[i].a ||
            s.linea != l.sentencias[i].linea || s.columna != l.sentencias[i].columna)
            std::abort();
    }
    if (flujo.error().has_value() != l.error.has_value()) std::abort();
    if (l.error && (flujo.error()->linea != l.error->linea || flujo.error()->columna != l.error->columna ||
                    flujo.error()->motivo != l.error->motivo))
        std::abort();
    if (!l.error && i != l.sentencias.size()) std::abort();
    if (l.error) {
        if (l.error->linea < 1 || l.error->columna < 1 || l.error->motivo.empty() || !l.sentencias.empty())
            std::abort();
        return 0;
    }
    std::string otra;
    for (const r::Sentencia& s : l.sentencias) otra += r::texto_de(s) + "\n";
    const r::Lectura de_nuevo = r::lee_registro(otra);
    if (de_nuevo.error || de_nuevo.sentencias.size() != l.sentencias.size()) std::abort();
    for (std::size_t i = 0; i < l.sentencias.size(); ++i)
        if (de_nuevo.sentencias[i].orden != l.sentencias[i].orden || de_nuevo.sentencias[i].a != l.sentencias[i].a)
            std::abort();
    std::size_t total = 0;
    for (const auto& b : r::bloques(l.sentencias)) total += b.size();
    if (total != l.sentencias.size()) std::abort();
    return 0;
}
