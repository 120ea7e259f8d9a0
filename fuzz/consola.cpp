// La consola en modo gráfico con bytes cualesquiera: cprintf, gotoxy y gets
// con búferes pequeños. El cursor no sale de las 80x30 celdas y gets nunca
// escribe más que su búfer (ASan vigila el búfer justo, sin margen).
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "apoyo.h"
#include "comun/consola.h"
#include "comun/graficos.h"
#include "plataforma/dispositivos/consola_texto.h"
#include "plataforma/dispositivos/teclado.h"

namespace d = plataforma::dispositivos;

namespace {

void cursor_en_pantalla() {
    const auto& c = d::consola();
    fuzz::exige(c.columna() >= 1 && c.columna() <= d::COLUMNAS && c.fila() >= 1 && c.fila() <= d::FILAS,
                "cursor fuera de la pantalla");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static bool iniciado = false;
    if (!iniciado) {
        // La consola copia a la salida estándar lo que dibuja: aquí sobra.
        const int nulo = ::open("/dev/null", O_WRONLY);
        if (nulo >= 0) ::dup2(nulo, 1);
        int dr = DETECT, m = 0;
        initgraph(&dr, &m, "");
        iniciado = true;
    }
    d::teclado().vacia();
    d::consola().descarta_linea();
    fuzz::Entrada e(datos, n);
    for (int paso = 0; paso < 32 && !e.vacia(); ++paso) {
        switch (e.byte() % 5) {
        case 0: cprintf("%s", e.trozo(200).c_str()); break;
        case 1: {
            const int a = e.entero();
            const int b = e.byte();
            cprintf("%d%c%5.3s|", a, b, e.trozo(8).c_str());
            break;
        }
        case 2: gotoxy(e.coordenada(), e.coordenada()); break;
        case 3: {
            const std::string teclas = e.trozo(d::Teclado::CAPACIDAD);
            for (const char t : teclas) d::teclado().mete(d::caracter(static_cast<std::uint8_t>(t)));
            break;
        }
        case 4: {
            const std::size_t tam = e.byte() % 9;  // 0 también
            auto buffer = std::make_unique<char[]>(tam == 0 ? 1 : tam);
            const char* r = gets(buffer.get(), tam);
            if (r != nullptr) {
                fuzz::exige(r == buffer.get(), "gets devuelve otro búfer");
                fuzz::exige(tam > 0 && std::strlen(r) < tam, "gets escribe más que su búfer");
            }
            break;
        }
        }
        cursor_en_pantalla();
    }
    return 0;
}
