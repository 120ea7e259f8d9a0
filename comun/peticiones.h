// Peticiones del anfitrión a los programas: deshacer (Ctrl+Z) y rehacer
// (Ctrl+Y, Ctrl+Mayús+Z). No llegan como teclas: quien las quiera las lee aquí.
#pragma once

inline constexpr int PETICION_NINGUNA = 0;
inline constexpr int PETICION_DESHACER = 1;
inline constexpr int PETICION_REHACER = 2;

// La petición más antigua sin leer, que deja de estar; PETICION_NINGUNA si no hay.
int LeePeticion();
// Olvida las que hubiera: las hechas donde no significaban nada.
void OlvidaPeticiones();
