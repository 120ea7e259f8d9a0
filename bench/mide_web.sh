#!/bin/sh
# Mide la página de dibujo en Chromium sin cabeza (bench/mide_web.js): hace
# antes la versión web (make web) e instala playwright-core con npm en
# build-web/bench/, sin su navegador (usa el chromium de Debian).
# Uso: bench/mide_web.sh [CARPETA]   (build-web si no se dice)
set -eu
fuentes=$(cd "$(dirname "$0")/.." && pwd)
carpeta=${1:-$fuentes/build-web}
"$fuentes/scripts/web.sh" "$carpeta" >/dev/null
modulos="$carpeta/bench"
# Una versión fija, probada con el chromium de Debian 12, que aún acepta su
# node 18 (las de ahora piden node 20).
playwright=1.56.1
if ! grep -qs "\"version\": \"$playwright\"" "$modulos/node_modules/playwright-core/package.json"; then
    mkdir -p "$modulos"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$modulos" --no-audit --no-fund --no-save \
        --silent "playwright-core@$playwright"
fi
NODE_PATH="$modulos/node_modules" node "$fuentes/bench/mide_web.js" "$carpeta/sitio"
