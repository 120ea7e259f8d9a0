// Fichero "opciones.dat" y pantalla de opciones.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dibujo {

// Registro de opciones tal como se guarda en "opciones.dat" (5 bytes).
struct SOpciones {
    std::int8_t sonidos;           // sonido del clic: 1 sí, 0 no
    std::int16_t frecuencia;       // tono del clic en hercios
    std::int8_t pixelado;          // mover el puntero con el teclado: 1 sí, 0 no
    std::int8_t senalizarcentro;   // marcar el centro de los círculos: 1 sí, 0 no
};

inline SOpciones Opciones{};       // el registro que editan IniciaOpciones y la pantalla de opciones
inline std::FILE* opc = nullptr;   // flujo sobre "opciones.dat"

// Opciones en vigor, copiadas del registro.
inline int sonidos = 0;
inline int frecuencia = 0;
inline int pixelado = 0;
inline int senalizarcentro = 0;

// Valores de fábrica: bytes 01 B8 01 01 00 en el fichero.
inline constexpr SOpciones PREDETERMINADAS{1, 440, 1, 0};

// Escribe los cinco bytes del registro en "opciones.dat" sin dejarlo nunca a
// medias: fichero temporal en la misma carpeta, volcado a disco y renombrado.
// Si algo falla, el fichero anterior queda como estaba y devuelve false.
bool EscribeOpciones(const SOpciones& o);

// Carga "opciones.dat" en Opciones (o lo crea con los valores de fábrica) y
// copia el registro en las opciones en vigor; borra la pantalla.
void IniciaOpciones();
// La pantalla de opciones; vuelve tras "Salir" con las opciones en vigor.
void PantallaOpciones();
// Rótulos, casillas y deslizador según Opciones.
void DibujaOpciones();
// Aspa amarilla en la casilla a de MenuOpciones (3, 5 o 6).
void NGraba(int a);
// Marca verde en la casilla a de MenuOpciones.
void SGraba(int a);
// Pone el tono en la x del puntero y redibuja el deslizador.
void CambiaFrecuencia();
// Graba el registro e informa del resultado.
void GrabaTodo();
// Mueve el puntero con el teclado en esta pantalla, pixelado o no.
void MiraTecl();

}  // namespace dibujo
