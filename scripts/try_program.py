#!/usr/bin/python3
"""Starts one program with the README's first command under an X display, as a user would, and
checks that its window appears, draws something of its own (not black, not only its splash
picture) and that the program ends with status 0 when the window's close button is pressed.

Usage (on an X display, e.g. inside xvfb-run): scripts/try_program.py [--silent] PROGRAM [SHOT.png]
With --silent the start must also print nothing to the terminal (a start with nothing to build).
Exits 0 when every check holds; otherwise prints what failed and exits 1.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error, protocol
from Xlib.ext import xtest
from Xlib import XK

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The first start builds the whole suite, which may take long on a small machine.
FIRST_WINDOW_SECONDS = 40 * 60
DRAW_SECONDS = 10
EXIT_SECONDS = 30


# What the started command printed, shown with a failure so that its cause is in the log.
printed = tempfile.TemporaryFile()


def fail(message):
    printed.seek(0)
    output = printed.read().decode(errors="replace")
    if output:
        print(output, end="" if output.endswith("\n") else "\n", flush=True)
    print(f"try_program: {message}", flush=True)
    sys.exit(1)


def window_of_pid(d, pid):
    """The mapped top-level window whose _NET_WM_PID is pid, or None."""
    pid_atom = d.intern_atom("_NET_WM_PID")
    for child in d.screen().root.query_tree().children:
        try:
            prop = child.get_full_property(pid_atom, Xatom.CARDINAL)
            if prop and prop.value and prop.value[0] == pid:
                if child.get_attributes().map_state == X.IsViewable:
                    return child
        except error.XError:
            continue
    return None


def window_picture(d, win):
    """The window's pixels as rows of 32-bit BGRX values, with its width and height."""
    geometry = win.get_geometry()
    w, h = geometry.width, geometry.height
    root = d.screen().root
    origin = win.translate_coords(root, 0, 0)
    x, y = -origin.x, -origin.y
    image = root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
    data = bytearray(image.data)
    data[3::4] = bytes(len(data) // 4)  # the unused fourth byte of each pixel, as the splash rows have it
    stride = len(data) // h
    rows = [bytes(data[r * stride:r * stride + w * 4]) for r in range(h)]
    return rows, w, h


def splash_rows(program):
    """The program's splash picture as rows of BGRX values, top row first, or None."""
    path = os.path.join(TOP, "build", "release", "suite", "bitmaps", program, "500.bmp")
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError:
        return None
    if raw[:2] != b"BM":
        return None
    offset = struct.unpack_from("<I", raw, 10)[0]
    w, h = struct.unpack_from("<ii", raw, 18)
    bits = struct.unpack_from("<H", raw, 28)[0]
    if bits != 8 or w <= 0 or h == 0:
        return None
    colours = struct.unpack_from("<I", raw, 46)[0] or 256
    table = [raw[54 + 4 * i:54 + 4 * i + 3] + b"\x00" for i in range(colours)]
    stride = (w + 3) & ~3
    rows = []
    for r in range(abs(h)):
        start = offset + r * stride
        rows.append(b"".join(table[i] if i < colours else b"\0\0\0\0" for i in raw[start:start + w]))
    if h > 0:
        rows.reverse()
    return rows


def share_like_splash(rows, splash):
    """How much of the splash picture stands unchanged somewhere in the window (0..1)."""
    if not splash:
        return 0.0
    sw, sh = len(splash[0]) // 4, len(splash)
    # Varied stretches of the splash, found in the window, give where it may have been drawn.
    candidates = set()
    for r in range(0, sh, 23):
        for x in range(0, sw - 32, 97):
            probe = splash[r][x * 4:(x + 32) * 4]
            if len({probe[k:k + 3] for k in range(0, len(probe), 4)}) < 3:
                continue
            for y, row in enumerate(rows):
                at = row.find(probe)
                while at >= 0:
                    if at % 4 == 0:
                        candidates.add((at // 4 - x, y - r))
                    at = row.find(probe, at + 4)
    best = 0.0
    for left, top in candidates:
        same = total = 0
        for r in range(0, sh, 4):
            if not 0 <= top + r < len(rows):
                continue
            row = rows[top + r]
            for x in range(0, sw, 4):
                if 0 <= left + x < len(row) // 4:
                    total += 1
                    same += row[(left + x) * 4:(left + x) * 4 + 3] == splash[r][x * 4:x * 4 + 3]
        if total:
            best = max(best, same / (sw * sh / 16))
    return best


def press(d, keysym_name, shift=False):
    code = d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
    shift_code = d.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
    if shift:
        xtest.fake_input(d, X.KeyPress, shift_code)
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    if shift:
        xtest.fake_input(d, X.KeyRelease, shift_code)
    d.sync()
    time.sleep(0.05)


def type_text(d, text):
    names = {" ": "space", ".": "period"}
    for c in text:
        press(d, names.get(c, c), shift=c.isupper())


def first_start(d, program):
    """What a new user does at the first start of the simulator: the welcome notice, the sample
    trainer chosen from the aircraft chooser, then the notices that follow (the note on the task
    bar, no joystick found), each answered with Return."""
    if program != "Aviotra":
        return
    time.sleep(3)
    press(d, "Return")
    time.sleep(3)
    type_text(d, "Trainer 160.acf")
    press(d, "Return")
    for _ in range(3):
        time.sleep(4)
        press(d, "Return")


def close_window(d, win):
    """Sends what a desktop's close button sends: WM_DELETE_WINDOW through WM_PROTOCOLS."""
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(event)
    d.flush()


def save_png(rows, w, h, path):
    import zlib
    raw = b"".join(b"\0" + bytes(v for px in range(w) for v in (r[px * 4 + 2], r[px * 4 + 1], r[px * 4]))
                   for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    silent = "--silent" in args
    args = [a for a in args if a != "--silent"]
    if not args:
        fail("usage: try_program.py [--silent] PROGRAM [SHOT.png]")
    program = args[0]
    shot = args[1] if len(args) > 1 else None
    d = display.Display()
    env = dict(os.environ)
    # A new user: no preferences yet.
    env["XDG_CONFIG_HOME"] = tempfile.mkdtemp(prefix="try-program-config-")
    started = time.time()
    child = subprocess.Popen(["scripts/run.sh", program], cwd=TOP, env=env, stdout=printed, stderr=subprocess.STDOUT)

    win = None
    while win is None:
        if child.poll() is not None:
            fail(f"{program} ended with status {child.returncode} before its window appeared")
        if time.time() - started > FIRST_WINDOW_SECONDS:
            child.kill()
            fail(f"{program}'s window did not appear")
        time.sleep(0.5)
        win = window_of_pid(d, child.pid)
    print(f"try_program: {program}'s window appeared after {time.time() - started:.0f} s", flush=True)

    first_start(d, program)
    time.sleep(DRAW_SECONDS)
    if child.poll() is not None:
        fail(f"{program} ended with status {child.returncode} while drawing")
    rows, w, h = window_picture(d, win)
    like_splash = share_like_splash(rows, splash_rows(program))
    if shot:
        save_png(rows, w, h, shot)
    pixels = w * h
    lit = sum(1 for row in rows for k in range(0, len(row), 4) if row[k:k + 3] != b"\0\0\0")
    print(f"try_program: {program} shows {w}x{h}, {100 * lit / pixels:.0f} % not black, "
          f"{100 * like_splash:.0f} % of its splash picture", flush=True)
    if lit < pixels * 0.05:
        child.kill()
        fail(f"{program}'s window is black")
    if like_splash > 0.99:
        child.kill()
        fail(f"{program} shows only its splash picture")

    close_window(d, win)
    try:
        status = child.wait(EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        child.kill()
        fail(f"{program} did not end within {EXIT_SECONDS} s of its close button")
    if status != 0:
        fail(f"{program} ended with status {status} after its close button")
    printed.seek(0)
    output = printed.read().decode(errors="replace")
    if silent and output:
        fail(f"a start of {program} with nothing to build printed to the terminal")
    if output:
        print(output, end="" if output.endswith("\n") else "\n", flush=True)
    print(f"try_program: {program} ended with status 0 after its close button", flush=True)


if __name__ == "__main__":
    main()
