#!/usr/bin/env python3
"""Medidas del anfitrión de ventana bajo Xvfb, para orientarse.

Uso: scripts/mide_ventana.py [CARPETA_BIN]   (por omisión build/bin)

Mide, con el renderizador de software (el de omisión) y con el de OpenGL:
  - CPU de dibujo parado en su menú durante 10 s (utime+stime de /proc);
  - latencia de un movimiento del puntero de X: desde que se envía con XTEST
    hasta que el programa lo lee con RatonPos (lo cuenta ventanita con su
    reloj monótono), y hasta que la foto de la pantalla X muestra la flecha en
    el sitio nuevo (sondeando el píxel con XGetImage);
  - tiempo desde el arranque hasta el primer fotograma y memoria máxima
    (VmHWM), frente a un programa SDL desnudo con el mismo renderizador.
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
int main() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("desnudo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    void* px; int paso;
    SDL_LockTexture(t, nullptr, &px, &paso);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ((Uint32*)((Uint8*)px + y * paso))[x] = (x >= 100 && x < 200 && y >= 100 && y < 150) ? 0xFFAA0000 : 0xFF000000;
    SDL_UnlockTexture(t);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_Event e;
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


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return int(campos[11]) + int(campos[12])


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
    print("| renderizador | CPU dibujo en menú, 10 s | CPU pant en menú, 10 s | evento→programa (mediana / p90) "
          "| evento→fotograma (mediana / p90) | arranque→1.er fotograma (mediana de 7) | memoria máx. | SDL desnudo: arranque / memoria |")
    print("|---|---|---|---|---|---|---|---|")
    for render in ("software", "opengl"):
        ent = dict(base, SDL_RENDER_DRIVER=render)
        fila = [render]
        # CPU en reposo sobre un menú.
        for prog in ("dibujo", "pant"):
            p = subprocess.Popen([os.path.join(BIN, prog), "--escala", "1"], cwd=tmp, env=ent,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(2.0)
            a = cpu_ticks(p.pid)
            time.sleep(10.0)
            b = cpu_ticks(p.pid)
            p.kill()
            p.wait()
            fila.append(f"{(b - a) / os.sysconf('SC_CLK_TCK') / 10 * 100:.2f} %")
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
        # El programa SDL desnudo con el mismo renderizador.
        ent_d = dict(ent)
        if render == "opengl":
            ent_d["SDL_FRAMEBUFFER_ACCELERATION"] = "1"
        arranques, memorias = [], []
        for _ in range(7):
            p, t, m = arranque(xs, ent_d, [desnudo], tmp)
            p.kill()
            p.wait()
            arranques.append(t)
            memorias.append(m)
        t_d, mem_d = statistics.median(arranques), max(memorias)
        fila.append(f"{t_d:.0f} ms / {mem_d:.1f} MB")
        print("| " + " | ".join(fila) + " |", flush=True)
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
