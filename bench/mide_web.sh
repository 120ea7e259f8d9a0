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
"$fuentes/scripts/playwright.sh" "$modulos"
NODE_PATH="$modulos/node_modules" node "$fuentes/bench/mide_web.js" "$carpeta/sitio"
