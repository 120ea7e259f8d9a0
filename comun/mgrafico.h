// Paso a modo gráfico, o fin del programa con un mensaje si no se puede.
#pragma once

void IniModoGrafico();
