#!/bin/sh
# Compila la versión para el navegador en CARPETA (build-web si no se dice)
# con el emscripten de Debian: emcmake cmake sobre el mismo CMakeLists, y
# cmake --build. Las páginas quedan en CARPETA/sitio/.
#
# El emscripten de Debian trae su caché de bibliotecas del sistema congelada
# y vacía: aquí se usa una propia, en CARPETA/cache-emscripten (o en
# PINTOLAR_CACHE_EMSCRIPTEN), que se llena sin red la primera vez (unos
# minutos) y se reutiliza después.
set -eu
fuentes=$(cd "$(dirname "$0")/.." && pwd)
carpeta=${1:-build-web}
mkdir -p "$carpeta"
carpeta=$(cd "$carpeta" && pwd)
for orden in emcmake em++ node; do
    if ! command -v "$orden" >/dev/null 2>&1; then
        echo "web.sh: falta $orden (scripts/dependencias.sh web lo instala)" >&2
        exit 1
    fi
done
raiz=$(em-config EMSCRIPTEN_ROOT 2>/dev/null || echo /usr/share/emscripten)
cache=${PINTOLAR_CACHE_EMSCRIPTEN:-$carpeta/cache-emscripten}
mkdir -p "$cache"
config="$carpeta/emscripten.cfg"
sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$raiz/.emscripten" > "$config.nuevo"
printf "\nCACHE = '%s'\n" "$cache" >> "$config.nuevo"
mv "$config.nuevo" "$config"
export EM_CONFIG="$config"
# El node de la máquina puede no ser el de Debian, que es quien busca en
# /usr/share/nodejs los módulos que necesita emscripten (acorn).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [ ! -f "$carpeta/CMakeCache.txt" ]; then
    emcmake cmake -S "$fuentes" -B "$carpeta" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$carpeta" -j "${JOBS:-$(nproc)}"
echo "Páginas en $carpeta/sitio/ (python3 -m http.server -d $carpeta/sitio)"
