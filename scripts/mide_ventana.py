#!/usr/bin/env python3
"""Medidas del anfitrión de ventana bajo Xvfb, para orientarse.

Uso: scripts/mide_ventana.py [CARPETA_BIN]   (por omisión build/bin)

Mide, con la superficie de la ventana volcada por memoria compartida (la de
omisión) y con la que SDL vuelca por OpenGL (SDL_FRAMEBUFFER_ACCELERATION=opengl):
  - CPU y despertares por segundo de dibujo y pant parados en su menú durante
    10 s (tiempo de CPU y cambios de contexto de todos sus hilos, de /proc),
    frente a un programa SDL desnudo que sólo espera eventos;
  - coste de un fotograma presentado a escala 1: CPU del proceso por fotograma
    de ventanita (VENTANITA_FOTOGRAMAS), con toda la pantalla cambiada o sólo un
    cuadrado de 10x10, frente al programa desnudo que vuelca una superficie de
    8 bits con SDL_BlitSurface + SDL_UpdateWindowSurface; uno por delay(20) o
    SDL_Delay(20), las dos cosas alternadas, mediana de 5;
  - latencia de un movimiento del puntero de X: desde que se envía con XTEST
    hasta que el programa lo lee con RatonPos (lo cuenta ventanita con su
    reloj monótono), y hasta que la foto de la pantalla X muestra la flecha en
    el sitio nuevo (sondeando el píxel con XGetImage);
  - tiempo desde el arranque hasta el primer fotograma y memoria máxima
    (VmHWM), frente al programa desnudo;
  - despertares por segundo tras un pitido de ventanita (tecla s), con el
    controlador de sonido de SDL que escribe en un fichero: mientras el
    dispositivo sigue abierto (de 0,1 a 0,9 s después) y una vez cerrado
    (de 2 a 4 s después).
"""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
ANCHO_X, ALTO_X = 1024, 768
# La ventana de 640x480 (escala 1) queda centrada.
VX, VY = (ANCHO_X - 640) // 2, (ALTO_X - 480) // 2

DESNUDO = r"""
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
// Sin argumentos: presenta la barra roja y espera eventos. Con N: N fotogramas
// de toda la superficie de 8 bits cambiada, uno por SDL_Delay(20), y la CPU
// del proceso por fotograma en µs.
static long long cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("desnudo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Surface* s8 = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color c[16];
    for (int i = 0; i < 16; ++i) c[i] = {Uint8(i & 4 ? 170 : 0), Uint8(i & 2 ? 170 : 0), Uint8(i & 1 ? 170 : 0), 255};
    SDL_SetPaletteColors(s8->format->palette, c, 0, 16);
    SDL_Surface* ventana = SDL_GetWindowSurface(w);
    SDL_Event e;
    if (argc > 1) {
        const int n = std::atoi(argv[1]);
        for (int k = 0; k < 20; ++k) {
            while (SDL_PollEvent(&e)) {}
            SDL_Delay(10);
        }
        const long long t0 = cpu_ns();
        for (int i = 0; i < n; ++i) {
            std::memset(s8->pixels, i % 2 ? 1 : 2, 640 * 480);
            SDL_BlitSurface(s8, nullptr, ventana, nullptr);
            SDL_UpdateWindowSurface(w);
            while (SDL_PollEvent(&e)) {}
            SDL_Delay(20);
        }
        std::printf("fotogramas %lld\n", (cpu_ns() - t0) / n / 1000);
        SDL_Quit();
        return 0;
    }
    for (int y = 100; y < 150; ++y) std::memset(static_cast<Uint8*>(s8->pixels) + y * s8->pitch + 100, 4, 100);
    SDL_BlitSurface(s8, nullptr, ventana, nullptr);
    SDL_UpdateWindowSurface(w);
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {}
    SDL_Quit();
}
"""


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)]


class X:
    def __init__(self, pantalla):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.d = self.x11.XOpenDisplay(pantalla.encode())
        if not self.d:
            raise SystemExit("no se pudo abrir la pantalla " + pantalla)
        self.raiz = self.x11.XDefaultRootWindow(self.d)

    def pixel(self, x, y):
        img = self.x11.XGetImage(self.d, self.raiz, x, y, 1, 1, 0xFFFFFFFF, 2)
        v = self.x11.XGetPixel(img, 0, 0)
        self.x11.XDestroyImage(img)
        return (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF

    def mueve(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x11.XFlush(self.d)


def espera_pixel(xs, x, y, color, plazo=20.0):
    fin = time.monotonic() + plazo
    while time.monotonic() < fin:
        if xs.pixel(x, y) == color:
            return time.monotonic_ns()
    return None


def suma_hilos(pid, fichero, valor):
    """Suma de valor(texto) sobre el fichero de /proc de cada hilo vivo del proceso."""
    total = 0
    for hilo in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{hilo}/{fichero}") as f:
                total += valor(f.read())
        except FileNotFoundError:
            pass
    return total


def despertares(pid):
    """Cambios de contexto de todos los hilos: cada vez que alguno se duerme o lo echan."""
    return suma_hilos(pid, "status", lambda t: sum(int(l.split()[1]) for l in t.splitlines() if "ctxt_switches" in l))


def cpu_ns(pid):
    """Tiempo de CPU de todos los hilos en ns (schedstat: más fino que los tics de stat)."""
    return suma_hilos(pid, "schedstat", lambda t: int(t.split()[0]))


def reposo(orden, dir_, entorno):
    """CPU (% de un núcleo) y despertares por segundo en 10 s de reposo."""
    p = subprocess.Popen(orden, cwd=dir_, env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(2.0)
    a, da = cpu_ns(p.pid), despertares(p.pid)
    time.sleep(10.0)
    b, db = cpu_ns(p.pid), despertares(p.pid)
    p.kill()
    p.wait()
    return (b - a) / 1e9 / 10 * 100, (db - da) / 10


def fotograma(orden, dir_, entorno):
    """La línea «fotogramas ...» que escribe el programa, en números."""
    p = subprocess.Popen(orden, cwd=dir_, env=entorno, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        for l in p.stdout:
            if l.startswith("fotogramas"):
                return [int(v) for v in l.split()[1:]]
        raise SystemExit("sin medida de fotogramas de " + orden[0])
    finally:
        p.kill()
        p.wait()


def hwm_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for l in f:
            if l.startswith("VmHWM:"):
                return int(l.split()[1])
    return 0


ROJO, NEGRO = (170, 0, 0), (0, 0, 0)


def arranque(xs, entorno, orden, dir_):
    """Tiempo hasta ver la barra roja en la pantalla X y memoria máxima."""
    t0 = time.monotonic_ns()
    p = subprocess.Popen(orden, cwd=dir_, env=entorno, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    t1 = espera_pixel(xs, VX + 110, VY + 110, ROJO)
    time.sleep(0.5)
    mem = hwm_kb(p.pid)
    return p, (t1 - t0) / 1e6 if t1 else float("nan"), mem / 1024


def tras_pitido(base, tmp):
    """Despertares por segundo de ventanita con el sonido abierto tras un pitido, y ya cerrado."""
    ent = dict(base, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(tmp, "sonido.raw"))
    p = subprocess.Popen([os.path.join(BIN, "ventanita"), "--escala", "1"], cwd=tmp, env=ent,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    while "listo" not in p.stdout.readline():
        pass
    ventana = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^ventanita$"], env=base,
                             capture_output=True, text=True).stdout.split()[0]
    time.sleep(1.0)
    subprocess.run(["xdotool", "key", "--window", ventana, "s"], env=base, check=True)
    while "tecla 115" not in p.stdout.readline():
        pass
    t0 = time.monotonic()
    medidas = []
    for desde, hasta in ((0.1, 0.9), (2.0, 4.0)):
        time.sleep(max(0.0, t0 + desde - time.monotonic()))
        a = despertares(p.pid)
        time.sleep(max(0.0, t0 + hasta - time.monotonic()))
        medidas.append((despertares(p.pid) - a) / (hasta - desde))
    p.kill()
    p.wait()
    return medidas


def main():
    tmp = tempfile.mkdtemp(prefix="mide-ventana-")
    leido, escrito = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escrito), "-screen", "0", f"{ANCHO_X}x{ALTO_X}x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[escrito], stderr=subprocess.DEVNULL)
    os.close(escrito)
    pantalla = ":" + os.read(leido, 16).decode().strip()
    xs = X(pantalla)
    desnudo = os.path.join(tmp, "desnudo")
    with open(desnudo + ".cpp", "w") as f:
        f.write(DESNUDO)
    banderas = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True,
                              text=True).stdout.split()
    subprocess.run(["g++", "-O2", desnudo + ".cpp", "-o", desnudo] + banderas, check=True)
    for dato in ("Ayuda.dat", "AYUDA.HLP"):
        if os.path.exists(os.path.join(BIN, dato)):
            shutil.copy(os.path.join(BIN, dato), tmp)
    with open(os.path.join(tmp, "opciones.dat"), "wb") as f:
        f.write(bytes([1, 0xB8, 0x01, 1, 0]))  # los valores de omisión: sonido, 440 Hz, teclado, sin centro

    base = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
    base["DISPLAY"] = pantalla
    print(f"Xvfb {pantalla} {ANCHO_X}x{ALTO_X}x24; programas de {BIN}; carga media {os.getloadavg()[0]:.2f}\n")
    print("| volcado | dibujo en menú: CPU / despertares por s | pant en menú: CPU / despertares por s "
          "| SDL desnudo esperando: CPU / despertares por s "
          "| fotograma, toda la pantalla: ventanita / desnudo (razón) | fotograma, 10x10: ventanita "
          "| evento→programa (mediana / p90) | evento→fotograma (mediana / p90) "
          "| arranque→1.er fotograma (mediana de 7) | memoria máx. | SDL desnudo: arranque / memoria |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for volcado in ("0", "opengl"):
        ent = dict(base, SDL_FRAMEBUFFER_ACCELERATION=volcado)
        fila = ["memoria compartida" if volcado == "0" else "OpenGL"]
        # CPU y despertares en reposo sobre un menú, y los del programa desnudo.
        for orden in ([os.path.join(BIN, "dibujo"), "--escala", "1"], [os.path.join(BIN, "pant"), "--escala", "1"],
                      [desnudo]):
            cpu, desp = reposo(orden, tmp, ent)
            fila.append(f"{cpu:.3f} % / {desp:.1f}")
        # Coste de un fotograma: las dos cosas alternadas, mediana de 5.
        completo, pequeno, desnudos = [], [], []
        for _ in range(5):
            c, p_ = fotograma([os.path.join(BIN, "ventanita"), "--escala", "1"], tmp,
                              dict(ent, VENTANITA_FOTOGRAMAS="300"))
            completo.append(c)
            pequeno.append(p_)
            desnudos.append(fotograma([desnudo, "300"], tmp, ent)[0])
        c, d = statistics.median(completo), statistics.median(desnudos)
        fila += [f"{c:.0f} / {d:.0f} µs ({c / d:.2f})", f"{statistics.median(pequeno):.0f} µs"]
        # Latencias con ventanita: primero sólo hasta el programa (sin sondear
        # la pantalla X, que le quitaría tiempo al servidor), luego hasta el fotograma.
        ent_v = dict(ent, VENTANITA_TIEMPOS="1")
        p, _, _ = arranque(xs, ent_v, [os.path.join(BIN, "ventanita"), "--escala", "1"], tmp)
        al_programa, al_fotograma = [], []
        puntos = [(150, 120), (160, 125)]
        for pasada in ("programa", "fotograma"):
            for i in range(60):
                px, py = puntos[i % 2]
                time.sleep(0.05)  # el programa vuelve a estar ocioso
                t0 = time.monotonic_ns()
                xs.mueve(VX + px, VY + py)
                if pasada == "fotograma":
                    t1 = espera_pixel(xs, VX + px, VY + py, NEGRO, 5.0)
                    if i >= 10 and t1:
                        al_fotograma.append((t1 - t0) / 1e6)
                while True:
                    c = p.stdout.readline().split()
                    if len(c) == 4 and (int(c[1]), int(c[2])) == (px, py):
                        break
                if pasada == "programa" and i >= 10:  # las primeras calientan
                    al_programa.append((int(c[3]) - t0) / 1e6)
        p.kill()
        p.wait()
        # Arranque: la mediana de 7.
        arranques, memorias = [], []
        for _ in range(7):
            p, t, mem = arranque(xs, ent, [os.path.join(BIN, "ventanita"), "--escala", "1"], tmp)
            p.kill()
            p.wait()
            arranques.append(t)
            memorias.append(mem)
        t_arranque, mem = statistics.median(arranques), max(memorias)

        def resumen(v):
            if not v:
                return "—"
            v = sorted(v)
            return f"{statistics.median(v):.2f} / {v[int(len(v) * 0.9) - 1]:.2f} ms"

        fila += [resumen(al_programa), resumen(al_fotograma), f"{t_arranque:.0f} ms", f"{mem:.1f} MB"]
        # El programa desnudo con el mismo volcado.
        arranques, memorias = [], []
        for _ in range(7):
            p, t, m = arranque(xs, ent, [desnudo], tmp)
            p.kill()
            p.wait()
            arranques.append(t)
            memorias.append(m)
        t_d, mem_d = statistics.median(arranques), max(memorias)
        fila.append(f"{t_d:.0f} ms / {mem_d:.1f} MB")
        print("| " + " | ".join(fila) + " |", flush=True)
    abierto, cerrado = tras_pitido(base, tmp)
    print("\n| tras un pitido: despertares por s con el sonido abierto | y ya cerrado |")
    print("|---|---|")
    print(f"| {abierto:.1f} | {cerrado:.1f} |")
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
