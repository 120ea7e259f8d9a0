// El fichero de grabación: cerrojo, añadidos enteros y cola de lo que no cupo.
#include "grabacion.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>

#include "comun/bitacora.h"
#include "comun/ficheros.h"

namespace dibujo {

namespace {

Bitacora registro;
std::string nombregrabacion;  // para los avisos, legible

// Lo que no cupo, en orden: cada elemento es lo de un Graba, líneas enteras.
std::deque<std::string> cola;
std::int64_t bytesencola = 0;
int fallo = 0;              // errno del último intento fallido
bool avisadofallo = false;  // el aviso de la salida de errores sale una vez

// El fichero no acababa en salto de línea: se pone uno antes de lo primero
// que se añada, para no escribir dentro de un comentario // del final.
bool faltasalto = false;
bool faltasaltoalabrir = false;
std::int64_t tamanoalabrir = 0;

// Al añadir, el fichero se crea si falta: un ENOENT es que falta la carpeta.
std::string Motivo(int error) { return error == ENOENT ? "no existe la carpeta" : motivo_error(error); }

// Cada línea no vacía es una sentencia (el salto que separa del final del
// fichero no lo es).
int Sentencias(std::string_view t) {
    int n = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\n' && i > 0 && t[i - 1] != '\n') ++n;
    return n;
}

// Escribe la cola en orden hasta que se vacía o algo no cabe.
void VaciaCola() {
    while (!cola.empty()) {
        const int e = registro.anade(cola.front());
        if (e != 0) {
            fallo = e;
            if (!avisadofallo) {
                std::fprintf(stderr, "ERROR: no se pudo escribir en el fichero de grabación %s: %s\n",
                             nombregrabacion.c_str(), Motivo(e).c_str());
                avisadofallo = true;
            }
            return;
        }
        bytesencola -= static_cast<std::int64_t>(cola.front().size());
        cola.pop_front();
    }
}

}  // namespace

AperturaGrabacion AbreGrabacion(const char* fichero, std::string& motivo) {
    int e = 0;
    switch (registro.abre(fichero, e)) {
    case Bitacora::Apertura::EnUso: return AperturaGrabacion::EnUso;
    case Bitacora::Apertura::Fallo:
        motivo = e == ENXIO ? "nadie lee de «" + nombre_legible(fichero) + "»" : Motivo(e);
        return AperturaGrabacion::Fallo;
    case Bitacora::Apertura::Abierta: break;
    }
    nombregrabacion = nombre_legible(fichero);
    cola.clear();
    bytesencola = 0;
    avisadofallo = false;
    faltasalto = faltasaltoalabrir = !registro.acababa_en_salto();
    tamanoalabrir = registro.tamano();
    return AperturaGrabacion::Abierta;
}

bool HayGrabacion() { return registro.abierta(); }

void AnadeAGrabacion(std::string_view texto) {
    if (!registro.abierta()) return;
    if (!texto.empty()) {
        std::string t(texto);
        if (faltasalto) {
            t.insert(0, "\n");
            faltasalto = false;
        }
        bytesencola += static_cast<std::int64_t>(t.size());
        cola.push_back(std::move(t));
    }
    VaciaCola();
}

int SentenciasSinGrabar() {
    int n = 0;
    for (const std::string& t : cola) n += Sentencias(t);
    return n;
}

std::string AvisoDeGrabacion() {
    if (cola.empty()) return {};
    const bool lleno = fallo == ENOSPC || fallo == EDQUOT;
    return "No se pudo grabar: " + (lleno ? std::string("disco lleno") : Motivo(fallo));
}

std::int64_t PosicionGrabacion() { return registro.tamano() + bytesencola; }

void RecortaGrabacion(std::int64_t posicion) {
    if (!registro.abierta() || posicion >= PosicionGrabacion()) return;
    if (posicion < 0) posicion = 0;
    if (posicion >= registro.tamano()) {
        while (!cola.empty() && registro.tamano() + bytesencola > posicion) {
            std::string& ultimo = cola.back();
            const auto sobra = static_cast<std::size_t>(registro.tamano() + bytesencola - posicion);
            if (sobra >= ultimo.size()) {
                bytesencola -= static_cast<std::int64_t>(ultimo.size());
                cola.pop_back();
                continue;
            }
            // Dentro de un añadido: hasta el final de su última línea entera.
            const std::size_t corte = ultimo.rfind('\n', ultimo.size() - sobra - 1);
            const std::size_t queda = corte == std::string::npos ? 0 : corte + 1;
            bytesencola -= static_cast<std::int64_t>(ultimo.size() - queda);
            ultimo.resize(queda);
            if (ultimo.empty()) cola.pop_back();
        }
    } else {
        cola.clear();
        bytesencola = 0;
        if (const int e = registro.recorta(posicion); e != 0)
            std::fprintf(stderr, "ERROR: no se pudo recortar el fichero de grabación %s: %s\n", nombregrabacion.c_str(),
                         Motivo(e).c_str());
    }
    if (PosicionGrabacion() <= tamanoalabrir) faltasalto = PosicionGrabacion() == tamanoalabrir && faltasaltoalabrir;
}

void TerminaGrabacion() {
    if (!registro.abierta() || cola.empty()) return;
    VaciaCola();
    if (cola.empty()) return;
    const int n = SentenciasSinGrabar();
    std::fprintf(stderr, "ERROR: %s %d %s en el fichero de grabación %s: %s\n",
                 n == 1 ? "no se pudo grabar" : "no se pudieron grabar", n, n == 1 ? "sentencia" : "sentencias",
                 nombregrabacion.c_str(), Motivo(fallo).c_str());
    // Desde atexit no se puede volver a llamar a exit: se vacía lo que quede
    // de stdio y se termina aquí, tras el terminal y la ventana.
    std::fflush(nullptr);
    _exit(4);
}

}  // namespace dibujo
