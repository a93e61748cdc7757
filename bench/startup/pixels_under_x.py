#!/usr/bin/env python3
"""Start-up to painted pixels under X: the client's start window against the
bare Qt window and the window with one line of text, as fresh processes on a
display that shows nothing else: run it under Xvfb without a window manager,
as `scripts/dev.sh bench` does:

    xvfb-run -a -s "-screen 0 1280x800x24" \
        python3 bench/startup/pixels_under_x.py build/src/kvirol build/bench/bare_window

Each program is first started once to learn where its window stands and the
colour of one of its pixels once painted (the middle of the window). Then the
three are started --runs=N times in turns; each time the screen is read at
that point, about every 0.2 ms, until the pixel has the painted colour. The
process's processor time (all its threads, from /proc/PID/task/*/schedstat)
is read before each look at the screen: the reading before the look that
finds the pixels painted counts, so that what the process does after its
first paint is left out. The wall time runs from the start to that look. The
process is then ended. The figures are medians.

    pixels_under_x.py CLIENT BARE_WINDOW [--runs=N]

The bare windows stay open without KVIROL_FIRST_PAINT_PROBE, which the
script leaves unset.
"""
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormaps", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2
IS_VIEWABLE = 2

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display (run under Xvfb)")
root = x11.XDefaultRootWindow(display)


def pixel(x, y):
    img = x11.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not img:
        return None
    value = x11.XGetPixel(img, 0, 0) & 0xFFFFFF
    x11.XDestroyImage(img)
    return value


def shown_windows():
    """The mapped top-level windows: (x, y, width, height)."""
    r, p = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    n = ctypes.c_uint()
    x11.XQueryTree(display, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(n))
    found = []
    for i in range(n.value):
        a = XWindowAttributes()
        x11.XGetWindowAttributes(display, children[i], ctypes.byref(a))
        if a.map_state == IS_VIEWABLE and a.width > 100 and a.height > 100:
            found.append((a.x, a.y, a.width, a.height))
    if children:
        x11.XFree(children)
    return found


def cpu_ms(pid):
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except OSError:
        pass
    return total / 1e6


def stop(proc):
    proc.kill()
    proc.wait()


def learn(args, env):
    """Where the program's window stands and the colour it paints there."""
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    windows = []
    while time.monotonic() < deadline and not windows:
        time.sleep(0.1)
        windows = shown_windows()
    time.sleep(1.5)  # every part of it painted
    windows = shown_windows()
    if not windows:
        stop(proc)
        sys.exit(f"{args[0]} showed no window")
    x, y, w, h = windows[0]
    at = (x + w // 2, y + h // 2)
    colour = pixel(*at)
    stop(proc)
    time.sleep(0.3)
    if pixel(*at) == colour:
        sys.exit(f"{args[0]}: the screen keeps its colour at {at} without the window")
    return at, colour


def timed(args, env, at, colour):
    """(processor, wall) when the window's pixels are on the screen: the
    processor time is the last reading before they appeared (the process
    goes on after its paint; what it does then is not counted)."""
    t0 = time.monotonic()
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = t0 + 30
    cpu = 0.0
    while True:
        before = cpu_ms(proc.pid)
        if pixel(*at) == colour:
            break
        cpu = before
        if time.monotonic() > deadline or proc.poll() is not None:
            stop(proc)
            return None
        time.sleep(0.0002)
    wall = (time.monotonic() - t0) * 1000
    stop(proc)
    # The next program starts on a screen without this window.
    while pixel(*at) == colour:
        time.sleep(0.001)
    return cpu, wall


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    client, bare = sys.argv[1], sys.argv[2]
    runs = 15
    for a in sys.argv[3:]:
        if a.startswith("--runs="):
            runs = max(1, int(a[7:]))
    data = tempfile.TemporaryDirectory()
    env = dict(os.environ, KVIROL_DATA_DIR=data.name, QT_QPA_PLATFORM="xcb")
    env.pop("KVIROL_FIRST_PAINT_PROBE", None)
    programs = [("bare Qt window", [bare]), ("  with text   ", [bare, "--text"]), ("client        ", [client])]
    places = [learn(args, env) for _, args in programs]  # the client's first start makes its data folder
    cpu = [[] for _ in programs]
    wall = [[] for _ in programs]
    for _ in range(runs):
        for k, (name, args) in enumerate(programs):
            sample = timed(args, env, *places[k])
            if sample is None:
                sys.exit(f"{name.strip()} did not paint its window")
            cpu[k].append(sample[0])
            wall[k].append(sample[1])
    c = [statistics.median(v) for v in cpu]
    w = [statistics.median(v) for v in wall]
    print(f"start-up to the window's pixels on the X screen, median of {runs} runs each")
    for k, (name, _) in enumerate(programs):
        print(f"  {name}: {c[k]:7.1f} ms processor, {w[k]:7.1f} ms wall")
    print(f"  ratio to text : {c[2] / c[1]:7.3f} processor,    {w[2] / w[1]:7.3f} wall (client / bare window with text)")
    print("  goal: the client's processor time <= 1.1 x the window with text: "
          + ("met" if c[2] / c[1] <= 1.1 else "MISSED"))


if __name__ == "__main__":
    main()
