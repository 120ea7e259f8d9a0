# Lo que comparten los guiones de medida, que se cargan con «. bench/apoyo.sh»
# desde la raíz: /usr/bin/time, que da el pico de memoria y el tiempo de un
# proceso, y una carpeta temporal, $carpeta, que se borra al salir.
[ -x /usr/bin/time ] || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
