#!/bin/sh
# Instala desde los paquetes de Debian lo que falte. Conjuntos: programas (lo
# que hace falta para compilarlos y usarlos, lo de make run), pruebas (además
# las pruebas y las medidas, también las de la versión web), paquete (además
# lo de hacer el .deb) y web (lo de make web: la versión para el navegador).
set -eu
paquetes="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev console-setup-linux hershey-fonts-data"
pruebas="libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xdotool x11-apps x11-utils openbox
desktop-file-utils appstream lintian groff man-db dpkg-dev file
clang-14 libclang-rt-14-dev llvm-14
emscripten chromium"
paquete="dpkg-dev file"
web="cmake g++ make console-setup-linux hershey-fonts-data python3 emscripten"
case "${1:-programas}" in
    programas) ;;
    pruebas) paquetes="$paquetes $pruebas" ;;
    paquete) paquetes="$paquetes $paquete" ;;
    web) paquetes="$web" ;;
    *) echo "dependencias.sh: conjunto desconocido «$1» (programas, pruebas, paquete o web)" >&2; exit 2 ;;
esac
# La prueba de la página instala playwright-core con npm. node y npm pueden
# venir de fuera de Debian (y entonces el npm de Debian choca con ese node):
# se miran por la orden y sólo si faltan se piden los paquetes.
if [ "${1:-}" = pruebas ]; then
    command -v node >/dev/null 2>&1 || paquetes="$paquetes nodejs"
    command -v npm >/dev/null 2>&1 || paquetes="$paquetes npm"
fi
faltan=""
for p in $paquetes; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        faltan="$faltan $p"
    fi
done
[ -z "$faltan" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "Faltan paquetes y no se es root ni hay sudo. Como root, ejecute:" >&2
    echo "  apt-get install -y --no-install-recommends$faltan" >&2
    exit 1
fi
echo "Instalando:$faltan"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltan
