"""Runs the real program under its own Xvfb and looks at it from outside the process."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1280, 1024


class Display:
    """An Xvfb server on a free display number, for one test."""

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def wait_window(self, name, timeout=20):
        """Window id of the first mapped window whose title matches the regex."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
            if out.strip():
                return out.split()[0]
            time.sleep(0.05)
        raise AssertionError(f"no window named {name!r}")

    def geometry(self, window):
        """(x, y, width, height) of a window, x and y on the screen."""
        out = self.run("xwininfo", "-id", window)
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def children(self, window):
        """(id, width, height, x, y) of every window below this one, x and y relative to it."""
        out = self.run("xwininfo", "-tree", "-id", window)
        found = []
        for line in out.splitlines():
            parts = line.split()
            if parts and parts[0].startswith("0x") and "x" in line and "+" in line:
                geom = [p for p in parts if "x" in p and "+" in p and p[0].isdigit()]
                if not geom:
                    continue
                size, _, rest = geom[0].partition("+")
                w, h = (int(v) for v in size.split("x"))
                x, y = (int(v) for v in rest.split("+")[:2])
                found.append((parts[0], w, h, x, y))
        return found

    def click(self, x, y):
        """A left click at that place of the screen, and a moment for the program to react."""
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")
        self.run("xdotool", "sleep", "0.3")

    def replace_text(self, x, y, text):
        """Clicks into the field at that place and types the text in place of what it holds."""
        self.click(x, y)
        self.run("xdotool", "key", "ctrl+a", "BackSpace")
        self.run("xdotool", "type", "--delay", "30", text)
        self.run("xdotool", "sleep", "0.3")

    def screenshot(self, path=None):
        """The whole screen as a Screen; also saved as PNG when a path is given."""
        with tempfile.TemporaryDirectory() as tmp:
            raw = os.path.join(tmp, "screen.rgb")
            self.run("import", "-window", "root", "-depth", "8", f"rgb:{raw}")
            if path:
                self.run("import", "-window", "root", path)
            with open(raw, "rb") as f:
                return Screen(f.read())


def client_origin(display, window):
    """Screen position of the client area below the menu bar, and a screenshot.

    GTK draws child windows on the client side, so the client area is found in the picture: the
    background shape, with its 1-pixel black outline, starts at its top-left corner."""
    x, y, _, h = display.geometry(window)
    shot = display.screenshot()
    top = next(row for row in range(h) if shot.pixel(x + 5, y + row) == "#FBB1FC") - 1
    return x, y + top, shot


class Screen:
    def __init__(self, data):
        self.data = data

    def pixel(self, x, y):
        i = (y * SCREEN_W + x) * 3
        r, g, b = self.data[i:i + 3]
        return f"#{r:02X}{g:02X}{b:02X}"


class Program:
    """The real binary started in a folder of its own."""

    def __init__(self, display, binary, folder=None, accessible=False):
        self.display = display
        self.binary = binary
        self.folder = folder or tempfile.mkdtemp(prefix="velmira-gui-")
        self.env = dict(display.env)
        if accessible:
            self.env.update(GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0")
            _keep_accessibility_bus_private()
        self.process = None

    def __enter__(self):
        # What the program says on its error stream is shown when the test fails.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([self.binary], cwd=self.folder, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=self.errors)
        return self

    def __exit__(self, kind, value, traceback):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        if kind is not None:
            self.errors.seek(0)
            sys.stderr.write(self.errors.read().decode(errors="replace"))
        self.errors.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Accessible:
    """The program's accessibility tree, as a screen reader reads it over AT-SPI.

    Needs a D-Bus session (the test runs under dbus-run-session) and the program started with
    the accessibility bridge (Program(..., accessible=True))."""

    def __init__(self, title, timeout=15):
        import pyatspi
        self.atspi = pyatspi
        deadline = time.time() + timeout
        while time.time() < deadline:
            for app in pyatspi.Registry.getDesktop(0):
                for i in range(app.childCount if app else 0):
                    frame = app.getChildAtIndex(i)
                    if frame.name == title:
                        self.frame = frame
                        return
            time.sleep(0.2)
        raise AssertionError(f"no accessible window named {title!r}")

    def find(self, role, name=None, under=None):
        """Every accessible of that role (and name), depth first."""
        found, stack = [], [under or self.frame]
        while stack:
            acc = stack.pop()
            if acc.getRoleName() == role and (name is None or acc.name == name):
                found.append(acc)
            stack.extend(acc.getChildAtIndex(i) for i in reversed(range(acc.childCount)))
        return found

    def sensitive(self, acc):
        return acc.getState().contains(self.atspi.STATE_SENSITIVE)


def load_picture(folder, name):
    """A picture file's pixels as (width, height, bytes)."""
    path = os.path.join(folder, name)
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          check=True, text=True).stdout.split()
    return int(size[0]), int(size[1]), out


def picture_at(shot, picture, x, y):
    """Whether the picture stands whole at that place of the screen (every fourth pixel)."""
    w, h, data = picture
    for px, py in ((px, py) for px in range(0, w, 4) for py in range(0, h, 4)):
        i = (py * w + px) * 3
        if shot.pixel(x + px, y + py) != "#%02X%02X%02X" % tuple(data[i:i + 3]):
            return False
    return True


def write_player(folder, name, level=1, results=(), raw_lines=()):
    """A player file in the program's data folder under that folder (its path); name and lines
    may be bytes."""
    data = os.path.join(folder, "Eleves", "KUPA7")
    os.makedirs(data, exist_ok=True)
    as_bytes = lambda s: s if isinstance(s, bytes) else s.encode()
    lines = [b"Niveau atteint", str(level).encode(), "Tes résultats :".encode()]
    lines += [as_bytes(r) for r in results] + [as_bytes(r) for r in raw_lines]
    path = os.path.join(as_bytes(data), as_bytes(name))
    with open(path, "wb") as f:
        f.write(b"\n".join(lines) + b"\n")
    return path


def wait_for(condition, timeout=5):
    """Whether the condition holds within the timeout (in seconds), asked every 50 ms."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and not condition():
        time.sleep(0.05)
    return condition()


_private_bus = None


def _keep_accessibility_bus_private():
    """Gives this test's D-Bus session its own accessibility bus, once for the whole test."""
    global _private_bus
    if _private_bus is None:
        _private_bus = private_accessibility_bus()


def private_accessibility_bus():
    """A runtime folder of the test's own for the accessibility bus, as a context manager.

    The bus is started by the test's D-Bus session when the program first asks for it, and puts
    its socket in the user's runtime folder; two accessible tests running at once would share
    that socket and close it under each other. Enter it before the program starts."""
    folder = tempfile.TemporaryDirectory(prefix="velmira-atspi-")
    subprocess.run(["dbus-update-activation-environment", "XDG_RUNTIME_DIR=" + folder.name],
                   check=True, capture_output=True)
    return folder


def focused(tree):
    """(role, name) of every accessible of the window that has the keyboard focus."""
    found, stack = [], [tree.frame]
    while stack:
        acc = stack.pop()
        if acc.getState().contains(tree.atspi.STATE_FOCUSED):
            found.append((acc.getRoleName(), acc.name))
        stack.extend(acc.getChildAtIndex(i) for i in range(acc.childCount))
    return found


def showing(tree, acc):
    """Whether the accessible is on the screen: itself and every parent shown."""
    return acc.getState().contains(tree.atspi.STATE_SHOWING)
