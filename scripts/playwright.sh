#!/bin/sh
# Instala playwright-core en CARPETA/node_modules si aún no está la versión
# fijada: la prueba de la página y su medida lo cargan con NODE_PATH. Sin la
# descarga de navegador: se usa el chromium de Debian.
# Uso: scripts/playwright.sh CARPETA
set -eu
modulos=$1
# Una versión fija, probada con el chromium de Debian 12, que aún acepta su
# node 18 (las de ahora piden node 20).
playwright=1.56.1
if ! grep -qs "\"version\": \"$playwright\"" "$modulos/node_modules/playwright-core/package.json"; then
    mkdir -p "$modulos"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$modulos" --no-audit --no-fund --no-save \
        --silent "playwright-core@$playwright"
fi
