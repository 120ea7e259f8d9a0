// Un fichero al que sólo se añaden líneas enteras (un registro de --grabar),
// abierto por un solo programa a la vez.
//
// El cerrojo es flock sobre el fichero abierto: muere con el proceso, así que
// nunca queda uno viejo, y vale para el mismo fichero aunque se llegue a él
// por un enlace o por otra ruta (sólo en ficheros normales: /dev/null no es
// de nadie). Cada añadido llega entero o nada: si no cabe
// (disco lleno), el fichero vuelve a su tamaño de antes y nunca acaba en
// media línea.
#pragma once

#include <cstdint>
#include <string_view>

namespace plataforma::sistema {

class Bitacora {
public:
    enum class Apertura { Abierta, EnUso, Fallo };

    Bitacora() = default;
    ~Bitacora();
    Bitacora(const Bitacora&) = delete;
    Bitacora& operator=(const Bitacora&) = delete;

    // Abre (o crea) `nombre` para añadir y toma su cerrojo. EnUso si otro
    // proceso lo tiene; Fallo con el errno en `error` si no se puede abrir.
    // Un FIFO sin nadie que lea no se espera (ENXIO). Donde el sistema de
    // ficheros no sabe de cerrojos, se abre sin él.
    Apertura abre(const char* nombre, int& error);
    bool abierta() const { return fd_ >= 0; }
    void cierra();

    // Bytes que tiene el fichero, según lo escrito desde que se abrió.
    std::int64_t tamano() const { return tamano_; }
    // Vacío, o su último byte es un salto de línea (mirado al abrir).
    bool acababa_en_salto() const { return acababa_en_salto_; }

    // Añade los bytes enteros o nada: si no entran todos, el fichero se
    // recorta a como estaba. 0 o el errno del fallo.
    int anade(std::string_view bytes);
    // Deja el fichero en `tamano` bytes (si no es un fichero normal, sólo la
    // cuenta). 0 o el errno.
    int recorta(std::int64_t tamano);

private:
    Apertura termina_de_abrir(const char* nombre, int fd, int& error);

    int fd_ = -1;
    bool normal_ = false;  // un fichero normal: se puede recortar
    std::int64_t tamano_ = 0;
    bool acababa_en_salto_ = true;
};

// Cambia el nombre de un fichero sin sustituir nunca otro: EEXIST si `a` ya
// existe (también como enlace). 0 o el errno.
int renombra_sin_sustituir(const char* de, const char* a);

}  // namespace plataforma::sistema
