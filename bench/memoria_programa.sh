#!/bin/sh
# Memoria de g++ -O0 con el programa que escribe fondo --programa para un
# registro de 300.000 sentencias (una medida, no una prueba). Instala la
# biblioteca de desarrollo en una carpeta temporal, compila el programa con la
# línea de su comentario y -O0, da el pico de memoria residente y el tiempo de
# g++, y comprueba que el programa dibuja lo mismo que fondo --png. Estado 1
# si g++ pasa de 800 MB o el dibujo no es el mismo. Necesita /usr/bin/time
# (paquete time).
# Uso: bench/memoria_programa.sh [CARPETA_DE_COMPILACION] [SENTENCIAS]
#      (por omisión, build y 300000)
set -eu
cd "$(dirname "$0")/.."
construccion=$(realpath "${1:-build}")
sentencias=${2:-300000}
. bench/apoyo.sh
cmake --install "$construccion" --prefix "$carpeta/prefijo" --component desarrollo >/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$carpeta/prefijo" -name pintolar.pc)")
export PKG_CONFIG_PATH
# Sentencias como las que graba dibujo, de todas las clases, en un solo dibujo.
python3 - "$carpeta/registro.txt" "$sentencias" <<'FIN'
import sys
n = int(sys.argv[2])
lineas = ["\tcleardevice();"]
for i in range(n - 1):
    x, y, c = i * 7 % 600, i * 3 % 440, i % 16
    lineas.append("\t" + [
        f"setcolor({c});",
        f"bar({x},{y},{x + 30},{y + 20});",
        f"putpixel({i % 640},{i % 480},{c});",
        f"circle({x},{y},{i % 50 + 1});",
        f"line({x},{y},{i * 11 % 640},{i * 5 % 480});",
        f"setfillstyle({i % 12},{c});",
        f"rectangle({x},{y},{x + 40},{y + 25});",
        f"ellipse({x},{y},{i % 360},{i * 7 % 360},{i % 60 + 1},{i % 40 + 1});",
        f"setlinestyle({i % 4},{i * 257 % 65536},{1 + 2 * (i % 2)});",
        f"bar3d({x},{y},{x + 20},{y + 30},{i % 15},{i % 2});",
    ][i % 10])
with open(sys.argv[1], "w") as f:
    f.write("\n".join(lineas) + "\n")
FIN
cd "$carpeta"
"$construccion/bin/fondo" registro.txt --png esperado.png --programa fondo_grande.cpp
linea=$(sed -n 's,^// Se compila con: ,,p' fondo_grande.cpp)
/usr/bin/time -f '%M %e' -o g++.medida sh -c "$linea -O0 -o fondo_grande"
kb=$(tail -n 1 g++.medida | cut -d' ' -f1)
segundos=$(tail -n 1 g++.medida | cut -d' ' -f2)
printf 'captura c.png\ntecla a\n' > g.txt
./fondo_grande --guion g.txt </dev/null >/dev/null
mb=$((kb / 1024))
echo "$sentencias sentencias, $(stat -c %s fondo_grande.cpp) bytes de programa: g++ -O0, pico $mb MB en $segundos s"
fallo=0
if cmp -s esperado.png c.png; then echo "el programa dibuja lo mismo que fondo --png"; else
    echo "el programa NO dibuja lo mismo que fondo --png"; fallo=1; fi
[ "$mb" -le 800 ] || { echo "PASA DE 800 MB"; fallo=1; }
exit $fallo
