#!/bin/sh
# Deshacer y rehacer en sesiones enteras de dibujo sin ventana (una medida, no
# una prueba): N píxeles con la herramienta de píxeles y grabando, y después,
# en otra sesión igual, P Ctrl+Z seguidos y P Ctrl+Y. El coste de un paso es
# la diferencia de tiempo entre las dos, partida por los 2P pasos: incluye
# todo lo de un paso en el programa (volver a la instantánea, dibujar lo que
# falta, recortar y reescribir el registro, la paleta y la línea de estado) y
# la espera del guion hasta que el programa queda ocioso. Cada sesión se corre
# 5 veces y se toma la mediana; al final, el pico de memoria de las dos de N.
# Uso: bench/mide_deshacer.sh [CARPETA_DE_COMPILACION]   (por omisión, build)
set -eu
cd "$(dirname "$0")/.."
programa=$(realpath "${1:-build}/bin/dibujo")
. bench/apoyo.sh
printf '\000\270\001\000\000' > "$carpeta/opciones.dat"
python3 - "$carpeta" <<'FIN'
import random, sys
random.seed(3)
for n in (5000, 50000):
    clics = ["clic 319 180", "clic 338 446"]  # «Dibujar» y «Pixel»
    clics += ["clic %d %d" % (random.randint(0, 639), random.randint(0, 439)) for _ in range(n)]
    for nombre, pasos in (("sin", 0), ("con", 1000)):
        with open(f"{sys.argv[1]}/{nombre}{n}.txt", "w") as f:
            f.write("\n".join(clics + ["tecla ctrl+z"] * pasos + ["tecla ctrl+y"] * pasos + ["fin"]) + "\n")
FIN
# Mediana de 5 tiempos (s) de una sesión.
tiempo() {
    for _ in 1 2 3 4 5; do
        rm -f "$carpeta/r.txt"
        (cd "$carpeta" && /usr/bin/time -f %e -o t "$programa" --guion "$1.txt" --grabar r.txt >/dev/null 2>&1)
        tail -n 1 "$carpeta/t"
    done | sort -n | sed -n 3p
}
for n in 5000 50000; do
    sin=$(tiempo "sin$n")
    con=$(tiempo "con$n")
    (cd "$carpeta" && rm -f r.txt && /usr/bin/time -f %M -o m "$programa" --guion "sin$n.txt" --grabar r.txt >/dev/null 2>&1)
    kb=$(tail -n 1 "$carpeta/m")
    awk -v n="$n" -v s="$sin" -v c="$con" -v k="$kb" \
        'BEGIN { printf "%d píxeles: %.2f s sin deshacer, %.2f s con 1000+1000 pasos: %.3f ms por paso; pico %d kB\n", n, s, c, (c - s) * 1000 / 2000, k }'
done
