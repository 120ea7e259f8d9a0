// Las opciones de la línea de órdenes con argumentos cualesquiera (separados
// por NUL en la entrada): o se aceptan, o el error es una línea sin bytes de
// control que lleguen crudos al terminal.
#include <vector>

#include "apoyo.h"
#include "plataforma/pc/encendido.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view todo(reinterpret_cast<const char*>(datos), n);
    std::vector<std::string_view> args;
    for (std::size_t i = 0; i <= todo.size() && args.size() < 64;) {
        const std::size_t fin = std::min(todo.find('\0', i), todo.size());
        args.push_back(todo.substr(i, fin - i));
        i = fin + 1;
    }
    std::string grabar;
    const plataforma::OpcionPropia propias[] = {{"--grabar", "FICHERO", "guarda las sentencias", &grabar}};
    plataforma::Opciones o;
    const std::string error = plataforma::lee_opciones(args, propias, o);
    for (const char c : error) {
        const auto b = static_cast<unsigned char>(c);
        fuzz::exige(b >= 0x20 && b != 0x7F, "byte de control crudo en el error");
    }
    if (error.empty()) {
        fuzz::exige(o.escala >= 0 && o.escala <= plataforma::ESCALA_MAXIMA, "escala fuera de su rango");
        for (const std::string* v : {&o.guion, &o.registro_sonido, &grabar})
            fuzz::exige(v->find('\0') == std::string::npos, "valor con NUL");
    }
    return 0;
}
