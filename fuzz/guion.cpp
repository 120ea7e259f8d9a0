// El lector de guiones con bytes cualesquiera: o da un error con su línea y
// ninguna acción, o acciones cuyos montones de teclas y textos se recorren
// enteros, paso a paso, sin salirse.
#include "apoyo.h"
#include "plataforma/anfitriones/guion.h"

namespace g = plataforma::guion;

// Checks the reader's result in two passes: first the stored actions against the piles of keys and
// texts, then the steps that the walker derives from those same actions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), n);
    const g::Lectura l = g::lee_guion(texto);
    if (l.error) {
        fuzz::exige(l.acciones.empty() && l.teclas.empty() && l.textos.empty(), "error con acciones");
        fuzz::exige(l.error->linea >= 1 && !l.error->motivo.empty(), "error sin línea o sin motivo");
        for (const char c : l.error->motivo) {
            const auto b = static_cast<unsigned char>(c);
            // The unsigned value matters: where char is signed, UTF-8 bytes from 0x80 up would be
            // negative and fail the 0x20 test.
            fuzz::exige(b >= 0x20 && b != 0x7F, "byte de control crudo en el motivo");
        }
        return 0;
    }
    std::size_t teclas = 0, textos = 0, clics = 0;
    for (const g::Accion& a : l.acciones) {
        if (a.tipo == g::Accion::Tipo::Teclas) teclas += a.cuantos();
        // Un texto sólo da caracteres que se escriben: los de control llegan como teclas.
        if (a.tipo == g::Accion::Tipo::Texto)
            for (std::size_t k = textos; k < textos + a.cuantos() && k < l.textos.size(); ++k) {
                const auto b = static_cast<unsigned char>(l.textos[k]);
                fuzz::exige(b >= 0x20 && b != 0x7F, "carácter de control en un texto");
            }
        // Texts and capture names share one pile, so both advance the offset, and only after the
        // loop above has read from it: a text of 3 and then a capture of 5 move it 0, 3, 8.
        if (a.tipo == g::Accion::Tipo::Texto || a.tipo == g::Accion::Tipo::Captura) textos += a.cuantos();
        if (a.tipo == g::Accion::Tipo::Teclas || a.tipo == g::Accion::Tipo::Texto || a.tipo == g::Accion::Tipo::Captura)
            fuzz::exige(a.cuantos() > 0, "acción vacía");
        if (a.tipo == g::Accion::Tipo::Clic) ++clics;
    }
    // The loop above stops at the end of the pile, so a count that is too large shows up here.
    fuzz::exige(teclas == l.teclas.size() && textos == l.textos.size(), "montones que no cuadran");
    g::Recorrido r(l);
    std::size_t pasos = 0;
    int linea = 0;
    while (const auto p = r.siguiente()) {
        // Equal lines pass, since one line may give several steps.
        fuzz::exige(p->linea >= linea, "pasos fuera de orden");
        linea = p->linea;
        // Exactly one of the two must be zero: 65 and 0 pass, 0 and 0 fail, and so do two nonzero
        // values.
        if (p->tipo == g::Paso::Tipo::Tecla)
            fuzz::exige((p->tecla.caracter == 0) != (p->tecla.exploracion == 0), "tecla sin carácter ni código");
        if (p->tipo == g::Paso::Tipo::Captura) fuzz::exige(!p->fichero.empty(), "captura sin nombre");
        if (p->tipo == g::Paso::Tipo::TeclaAnfitrion)
            fuzz::exige(p->anfitrion <= plataforma::dispositivos::TeclaAnfitrion::PantallaCompleta,
                        "tecla del anfitrión que no existe");
        ++pasos;
    }
    // A click counts twice: 3 actions with 1 click need at least 4 steps.
    fuzz::exige(pasos >= l.acciones.size() + clics, "menos pasos que acciones");
    return 0;
}
