#!/usr/bin/env python3
"""Cuánto tarda fondo en terminar tras SIGTERM o SIGINT (una medida, no una
prueba). Dos registros largos: uno que tarda en dibujarse (ruido y miles de
rellenos) y otro de 48 MB que tarda en leerse; a cada uno se le manda la señal
en varios momentos de su trabajo, con --png y con --png y --programa. Da el
peor y la mediana de lo que pasa desde la señal hasta que el proceso acaba, y
comprueba el estado (143 o 130) y que no queda ninguna salida ni temporal.
Estado 1 si alguna pasa de 0,5 s o algo de eso falla.
Uso: bench/senal_fondo.py [CARPETA_DE_COMPILACION]   (por omisión, build)"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LIMITE = 0.5


def registro_de_rellenos(ruta):
    x, lineas = 12345, ["cleardevice();"]
    for _ in range(61440):
        x = (x * 1103515245 + 12345) & 0xFFFFFFFF
        p = (x & 0x7FFFFFFF) >> 8
        if p % 640 + p // 640 % 480:
            lineas.append(f"putpixel({p % 640},{p // 640 % 480},15);")
    lineas += [f"setfillstyle(1,{i % 14 + 1});floodfill(0,0,15);" for i in range(60000)]
    with open(ruta, "w") as f:
        f.write("\n".join(lineas) + "\n")


def registro_de_48_mb(ruta):
    linea = "\tputpixel(1,2,3);\n"
    with open(ruta, "w") as f:
        f.write("\tcleardevice();\n" + linea * (48 * 1024 * 1024 // len(linea)))


def mide(fondo, carpeta, registro, salidas, senal, espera):
    for n in os.listdir(carpeta):
        if n.startswith(".") or n.startswith("salida"):
            os.unlink(os.path.join(carpeta, n))
    args = [fondo, registro, "--png", "salida.png"] + (["--programa", "salida.cpp"] if salidas > 1 else [])
    p = subprocess.Popen(args, cwd=carpeta, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(espera)
    if p.poll() is not None:
        return None, "acabó antes de la señal"
    antes = time.monotonic()
    p.send_signal(senal)
    estado = p.wait()
    tarda = time.monotonic() - antes
    restos = [n for n in os.listdir(carpeta) if n.startswith(".") or n.startswith("salida")]
    fallo = ""
    if estado != 128 + senal:
        fallo = f"estado {estado}"
    elif restos:
        fallo = "quedan " + ", ".join(restos)
    return tarda, fallo


def main():
    construccion = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build")
    fondo = os.path.join(construccion, "bin", "fondo")
    fallos = 0
    with tempfile.TemporaryDirectory() as carpeta:
        # Los momentos de la señal, dentro de lo que tarda cada uno en esta máquina.
        casos = {"rellenos": (registro_de_rellenos, (0.05, 0.2, 0.5, 1.0, 1.5)),
                 "48 MB": (registro_de_48_mb, (0.02, 0.05, 0.1, 0.2, 0.3))}
        for nombre, (genera, esperas) in casos.items():
            registro = os.path.join(carpeta, nombre.replace(" ", "_") + ".txt")
            genera(registro)
            for salidas in (1, 2):
                tiempos, antes = [], 0
                for senal in (signal.SIGTERM, signal.SIGINT):
                    for espera in esperas:
                        tarda, fallo = mide(fondo, carpeta, registro, salidas, senal, espera)
                        if tarda is None:
                            antes += 1
                            continue
                        if fallo:
                            print(f"  {nombre}, {signal.Signals(senal).name} a los {espera} s: {fallo}")
                            fallos += 1
                        tiempos.append(tarda)
                if not tiempos:
                    print(f"{nombre}: acabó siempre antes de la señal")
                    continue
                peor = max(tiempos)
                nota = "" if peor <= LIMITE else " (PASA DE 0,5 s)"
                fallos += peor > LIMITE
                que = "--png" if salidas == 1 else "--png y --programa"
                print(f"{nombre}, {que}: {len(tiempos)} señales, mediana {statistics.median(tiempos) * 1000:.1f} ms, "
                      f"peor {peor * 1000:.1f} ms{nota}" + (f"; {antes} veces acabó antes" if antes else ""))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
