#!/bin/sh
# La entrada de ctest de la versión web: construye build-web con make web
# (scripts/web.sh), instala playwright-core con npm en el árbol de pruebas
# (sin su navegador: se usa el chromium de Debian) y pasa prueba_web.js.
# Sin emscripten, chromium, node o npm se salta (estado 77) diciendo qué falta.
set -eu
fuentes=$1
construccion=$2
falta=""
command -v emcmake >/dev/null 2>&1 || falta="$falta emscripten"
[ -x /usr/bin/chromium ] || falta="$falta chromium"
command -v node >/dev/null 2>&1 || falta="$falta node"
command -v npm >/dev/null 2>&1 || falta="$falta npm"
if [ -n "$falta" ]; then
    echo "Se salta la prueba de la versión web: falta$falta (scripts/dependencias.sh pruebas lo instala)."
    exit 77
fi
"$fuentes/scripts/web.sh" "$fuentes/build-web"
modulos="$construccion/pruebas/web"
"$fuentes/scripts/playwright.sh" "$modulos"
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
NODE_PATH="$modulos/node_modules" node "$fuentes/pruebas/web/prueba_web.js" \
    "$fuentes/build-web/sitio" "$construccion/bin" "$fuentes" "$carpeta"
