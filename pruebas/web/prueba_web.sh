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
# Una versión fija, probada con el chromium de Debian 12, que aún acepta su
# node 18 (las de ahora piden node 20).
playwright=1.56.1
if ! grep -qs "\"version\": \"$playwright\"" "$modulos/node_modules/playwright-core/package.json"; then
    mkdir -p "$modulos"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$modulos" --no-audit --no-fund --no-save \
        --silent "playwright-core@$playwright"
fi
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
NODE_PATH="$modulos/node_modules" node "$fuentes/pruebas/web/prueba_web.js" \
    "$fuentes/build-web/sitio" "$construccion/bin" "$fuentes" "$carpeta"
