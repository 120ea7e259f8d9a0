// La lectura de ficheros como en DOS contra un modelo sencillo: en modo texto
// se lee lo que hay hasta el primer Ctrl-Z con cada CR LF como un salto de
// línea; en binario, todos los bytes. Los trozos de lectura (fgets, fgetc,
// fread) y las vueltas al principio salen de la entrada.
#include <array>

#include "apoyo.h"
#include "comun/ficheros.h"

namespace {

std::string modelo_texto(std::string_view bytes) {
    std::string r;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1A') break;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        r += bytes[i];
    }
    return r;
}

const std::string& ruta() {
    static const std::string r = (fuzz::carpeta_temporal() / "fichero").string();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::Entrada e(datos, n);
    const bool texto = e.byte() % 2;
    const std::string lecturas = e.trozo(24);  // cómo se lee
    const std::string_view bytes = e.resto();  // qué hay en el fichero
    if (std::FILE* f = std::fopen(ruta().c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const std::string esperado = texto ? modelo_texto(bytes) : std::string(bytes);
    std::FILE* f = dosfopen(ruta().c_str(), texto ? "rt" : "rb");
    fuzz::exige(f != nullptr, "no se abre un fichero normal");
    std::string leido;
    std::size_t k = 0;
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        const unsigned char orden = k < lecturas.size() ? static_cast<unsigned char>(lecturas[k++]) : 0;
        const std::size_t antes = leido.size();
        if (orden % 8 == 7) {
            // Al principio otra vez: se vuelve a leer todo.
            fuzz::exige(std::fseek(f, 0, SEEK_SET) == 0, "fseek a 0");
            leido.clear();
            continue;
        }
        fuzz::exige(std::ftell(f) == static_cast<long>(leido.size()), "ftell no dice lo entregado");
        if (orden % 3 == 0) {
            const int c = std::fgetc(f);
            if (c != EOF) leido += static_cast<char>(c);
        } else if (orden % 3 == 1 && esperado.find('\0') == std::string::npos) {  // fgets no cuenta un NUL
            std::array<char, 9> linea{};
            const int tam = 2 + orden % 8;
            if (std::fgets(linea.data(), tam, f)) leido += std::string(linea.data(), std::strlen(linea.data()));
        } else {
            std::array<char, 64> bloque{};
            leido.append(bloque.data(), std::fread(bloque.data(), 1, 1 + orden % 64, f));
        }
        fuzz::exige(leido.size() <= esperado.size() && esperado.compare(0, leido.size(), leido) == 0,
                    "lo leído no es lo del modelo");
        if (leido.size() == antes && std::feof(f)) break;
    }
    // El resto de una vez, y el fin.
    std::array<char, 4096> bloque{};
    std::size_t m;
    while ((m = std::fread(bloque.data(), 1, bloque.size(), f)) > 0) leido.append(bloque.data(), m);
    fuzz::exige(leido == esperado, "no se lee lo del modelo");
    fuzz::exige(std::feof(f) && !std::ferror(f), "sin fin o con error");
    std::fclose(f);
    return 0;
}
