// El lector de registros ante textos cualesquiera: nunca se cae, y lo que
// lee, escrito de nuevo en C, se vuelve a leer igual.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "comun/sentencias.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    namespace r = sentencias;
    const r::Lectura l = r::lee_registro(std::string_view(reinterpret_cast<const char*>(datos), tamano));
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
