#!/bin/sh
# Memoria de fondo --png y de dibujo --abrir con un registro de 48 MB (una
# medida, no una prueba): dos dibujos, el último de 2,4 millones de
# sentencias. Da el pico de memoria residente de cada uno y el de un registro
# de una línea (la base). Estado 1 si alguno pasa de 64 MB. Necesita
# /usr/bin/time (paquete time).
# Uso: bench/memoria_registro.sh [CARPETA_DE_COMPILACION]   (por omisión, build)
set -eu
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build}/bin")
. bench/apoyo.sh
python3 - "$carpeta" <<'FIN'
import sys
lineas = ["\tcleardevice();\n\tsetfillstyle(1,4);\n\tbar(0,0,639,439);\n\tcleardevice();\n"]
n, i = len(lineas[0]), 0
while n < 48 << 20:
    l = "\tputpixel(%d,%d,%d);\n" % (i % 640, i // 640 % 440, i % 15 + 1)
    lineas.append(l)
    n += len(l)
    i += 1
with open(sys.argv[1] + "/grande.txt", "w") as f:
    f.write("".join(lineas))
with open(sys.argv[1] + "/base.txt", "w") as f:
    f.write("\tcleardevice();\n")
with open(sys.argv[1] + "/guion.txt", "w") as f:
    f.write("tecla x\nclic 319 180\nfin\n")
FIN
pico() {
    (cd "$carpeta" && /usr/bin/time -f %M -o medida.kb "$@" >/dev/null 2>&1) || true
    tail -n 1 "$carpeta/medida.kb"
}
fallo=0
mide() {
    nombre=$1
    shift
    kb=$(pico "$@")
    if [ "$kb" -le 65536 ]; then nota=""; else nota=" (PASA DE 64 MB)"; fallo=1; fi
    echo "$nombre: pico $kb kB$nota"
}
echo "registro de $(stat -c %s "$carpeta/grande.txt") bytes"
mide "fondo --png, base (una línea)" "$bin/fondo" base.txt --png base.png
mide "fondo --png, 48 MB" "$bin/fondo" grande.txt --png grande.png
mide "fondo --png --bloque 1, 48 MB" "$bin/fondo" grande.txt --bloque 1 --png uno.png
mide "dibujo --abrir, base" "$bin/dibujo" --guion guion.txt --abrir base.txt
mide "dibujo --abrir, 48 MB" "$bin/dibujo" --guion guion.txt --abrir grande.txt
exit $fallo
