// Sesiones completas de un programa bajo el anfitrión con guion, en una
// carpeta temporal propia: estado de salida, textos y capturas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pruebas {

// Números de color que miran las pruebas.
inline constexpr int NEGRO = 0;
inline constexpr int AZUL = 1;
inline constexpr int VERDE = 2;
inline constexpr int ROJO = 4;
inline constexpr int GRIS = 7;
inline constexpr int AMARILLO = 14;
inline constexpr int BLANCO = 15;

// Los cinco bytes de fábrica de "opciones.dat": sonido sí, 440 Hz, pixelado
// sí, centro no.
inline const std::string OPCIONES_DE_FABRICA("\x01\xB8\x01\x01\x00", 5);

struct Resultado {
    int estado = -1;     // estado de salida; 128+señal si terminó por una señal
    std::string salida;  // salida estándar (UTF-8)
    std::string errores; // salida de errores
};

// Captura PNG leída como números de color (0..15; 255 si un píxel no es de la paleta).
struct Captura {
    int ancho = 0, alto = 0;
    std::vector<std::uint8_t> colores;
    std::uint8_t en(int x, int y) const { return colores.at(static_cast<std::size_t>(y * ancho + x)); }
    // Cuántos píxeles del rectángulo (inclusivo) tienen ese color.
    int cuenta(int x1, int y1, int x2, int y2, int color) const;
};

class Sesion {
public:
    Sesion();  // crea una carpeta temporal vacía
    ~Sesion(); // y la borra
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // Ejecuta build/bin/<programa> --guion guion.txt [argumentos...] en la carpeta,
    // con la entrada estándar vacía. Lo mata si pasa de sus topes de seguridad
    // (minutos de procesador o de reloj), y entonces lo dice en errores.
    Resultado ejecuta(const std::string& programa, const std::string& guion,
                      const std::vector<std::string>& argumentos = {});
    // Ejecuta sin --guion (argumentos tal cual). `programa` con '/' es una ruta.
    Resultado ejecuta_sin_guion(const std::string& programa, const std::vector<std::string>& argumentos);

    void escribe(const std::string& nombre, const std::string& bytes);
    std::string lee(const std::string& nombre) const;  // vacío si no existe
    bool existe(const std::string& nombre) const;
    // Copia un fichero de datos de build/bin (Ayuda.dat, AYUDA.HLP) a la carpeta.
    void copia_dato(const std::string& nombre);
    Captura captura(const std::string& nombre) const;  // falla la prueba si no se puede leer

private:
    std::filesystem::path dir_;
};

// Lee un PNG cualquiera con libpng y lo traduce a números de color de la paleta.
bool lee_captura(const std::filesystem::path& ruta, Captura& c);

}  // namespace pruebas
