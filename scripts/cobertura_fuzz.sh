#!/bin/sh
# Cobertura de fuente que alcanza el corpus de cada objetivo de fuzzing: los
# compila con la cobertura de clang en CARPETA (por omisión build-fuzz-cobertura),
# pasa una vez cada entrada de CORPUS/NOMBRE y de fuzz/semillas/NOMBRE, y da el
# resumen de llvm-cov de plataforma/ y comun/ para todos juntos.
# Uso: scripts/cobertura_fuzz.sh CORPUS [CARPETA]
set -eu
cd "$(dirname "$0")/.."
corpus=$(realpath "${1:?falta la carpeta del corpus, p. ej. build-fuzz/corpus}")
carpeta=${2:-build-fuzz-cobertura}
test -f "$carpeta/CMakeCache.txt" || cmake -S . -B "$carpeta" -DPINTOLAR_FUZZ=ON -DPINTOLAR_FUZZ_COBERTURA=ON \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$carpeta" -j "$(nproc)" --target fuzz_todos >/dev/null
carpeta=$(realpath "$carpeta")
rm -rf "$carpeta/perfiles"
mkdir -p "$carpeta/perfiles"
objetos=""
for objetivo in $(find "$carpeta/fuzz" -maxdepth 1 -type f -perm -u+x | sort); do
    nombre=$(basename "$objetivo")
    entradas=""
    [ -d "$corpus/$nombre" ] && entradas="$corpus/$nombre"
    [ -d "fuzz/semillas/$nombre" ] && entradas="$entradas $(pwd)/fuzz/semillas/$nombre"
    # shellcheck disable=SC2086
    LLVM_PROFILE_FILE="$carpeta/perfiles/$nombre.profraw" "$objetivo" -runs=0 $entradas >/dev/null 2>&1
    # El primero va suelto; los demás con -object.
    if [ -z "$objetos" ]; then objetos="$objetivo"; else objetos="$objetos -object=$objetivo"; fi
done
llvm-profdata-14 merge -sparse "$carpeta"/perfiles/*.profraw -o "$carpeta/perfiles/todo.profdata"
# shellcheck disable=SC2086
llvm-cov-14 report $objetos -instr-profile="$carpeta/perfiles/todo.profdata" \
    "$(pwd)/plataforma" "$(pwd)/comun" | sed "s|$(pwd)/||"
