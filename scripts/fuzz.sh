#!/bin/sh
# Corre a la vez cada objetivo de libFuzzer compilado en CARPETA/fuzz durante
# SEGUNDOS, empezando por sus semillas de fuzz/semillas/NOMBRE. El corpus que
# crece queda en CARPETA/corpus/NOMBRE, la salida en CARPETA/registros/NOMBRE.txt
# y lo que falle en CARPETA/fallos/. Acaba con estado 1 si algún objetivo falla.
# Las rutas van absolutas: algún objetivo trabaja en una carpeta temporal propia.
# Uso: scripts/fuzz.sh CARPETA SEGUNDOS
set -eu
cd "$(dirname "$0")/.."
carpeta=$(realpath "${1:?falta la carpeta de compilación}")
segundos=${2:?faltan los segundos}
mkdir -p "$carpeta/corpus" "$carpeta/registros" "$carpeta/fallos"
objetivos=$(find "$carpeta/fuzz" -maxdepth 1 -type f -perm -u+x | sort)
[ -n "$objetivos" ] || { echo "no hay objetivos en $carpeta/fuzz (make fuzz)" >&2; exit 1; }
for objetivo in $objetivos; do
    nombre=$(basename "$objetivo")
    mkdir -p "$carpeta/corpus/$nombre"
    semillas="$(pwd)/fuzz/semillas/$nombre"
    [ -d "$semillas" ] || semillas=""
    # rss_limit_mb: un objetivo que se come la memoria también es un fallo.
    # shellcheck disable=SC2086
    (
        estado=0
        "$objetivo" -max_total_time="$segundos" -print_final_stats=1 -rss_limit_mb=2048 -timeout=20 \
            -artifact_prefix="$carpeta/fallos/$nombre-" "$carpeta/corpus/$nombre" $semillas \
            >"$carpeta/registros/$nombre.txt" 2>&1 || estado=$?
        echo "$estado" >"$carpeta/registros/$nombre.estado"
    ) &
done
wait
fallos=0
printf '%-12s %12s %8s %8s  %s\n' objetivo ejecuciones cov ft estado
for objetivo in $objetivos; do
    nombre=$(basename "$objetivo")
    registro="$carpeta/registros/$nombre.txt"
    ejecuciones=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$registro" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$registro" | tail -n 1 | cut -d' ' -f2)
    if [ "$(cat "$carpeta/registros/$nombre.estado")" != 0 ] || [ -z "$ejecuciones" ]; then
        estado="FALLO (mira $registro)"
        fallos=1
    else
        estado="bien"
    fi
    printf '%-12s %12s %8s %8s  %s\n' "$nombre" "${ejecuciones:-?}" "${cov:-?}" "${ft:-?}" "$estado"
done
exit $fallos
