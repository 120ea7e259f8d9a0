#!/bin/sh
# Memoria de una sesión sin ventana con guiones de casi 16 MB (una medida, no
# una prueba): un solo texto, una orden tecla con millones de teclas y
# millones de líneas cortas (esperas y clics). Da el pico de memoria residente
# de dibujo con cada uno, el de un guion de sólo "fin" (la base) y cuántas
# veces el tamaño del guion ocupa lo que pasa de la base. Estado 1 si alguno
# pasa de 4 veces el guion más la base. Necesita /usr/bin/time (paquete time).
# Uso: bench/memoria_guion.sh [CARPETA_DE_COMPILACION]   (por omisión, build)
set -eu
cd "$(dirname "$0")/.."
programa=$(realpath "${1:-build}/bin/dibujo")
. bench/apoyo.sh
python3 - "$carpeta" <<'FIN'
import sys
maximo = 16 * 1024 * 1024 - 64
guiones = {
    "base": b"fin\n",
    "texto": b'texto "' + b"a" * (maximo - 10) + b'"\n',
    "tecla": b"tecla" + b" a" * ((maximo - 6) // 2) + b"\n",
    "lineas": b"espera\n" * (maximo // 7),
    "clics": b"clic 1 2\n" * (maximo // 9),
}
for nombre, guion in guiones.items():
    with open(f"{sys.argv[1]}/{nombre}.txt", "wb") as f:
        f.write(guion)
FIN
pico() {
    (cd "$carpeta" && /usr/bin/time -f %M -o "$1.kb" "$programa" --guion "$1.txt" >/dev/null 2>&1) || true
    cat "$carpeta/$1.kb" | tail -n 1
}
base=$(pico base)
echo "base (guion \"fin\"): $base kB"
fallo=0
for nombre in texto tecla lineas clics; do
    kb=$(pico "$nombre")
    bytes=$(stat -c %s "$carpeta/$nombre.txt")
    veces=$(awk -v k="$kb" -v b="$base" -v n="$bytes" 'BEGIN { printf "%.2f", (k - b) * 1024 / n }')
    if [ $((kb * 1024)) -le $((4 * bytes + base * 1024)) ]; then nota=""; else nota=" (PASA DE 4)"; fallo=1; fi
    echo "$nombre: guion de $bytes bytes, pico $kb kB, $veces veces el guion sobre la base$nota"
done
exit $fallo
