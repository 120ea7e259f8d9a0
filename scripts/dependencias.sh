#!/bin/sh
# Instala desde los paquetes de Debian lo que falte para compilar y probar.
set -eu
paquetes="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
console-setup-linux hershey-fonts-data python3 xvfb xdotool x11-apps x11-utils"
faltan=""
for p in $paquetes; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        faltan="$faltan $p"
    fi
done
[ -z "$faltan" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Instalando:$faltan"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltan
