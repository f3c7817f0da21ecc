"""Benchmarks of the real program under Xvfb, measured from outside the process: start-up to the
window's first paint and peak memory beside a bare GTK+ 2 window, and the time from a click (or
key) to the window painted again, with growing data folders. Every case runs without and with
the accessibility bridge (a D-Bus session, GTK_MODULES=gail:atk-bridge and a listener that
registers for the events a screen reader follows).

"Painted again" is the last rectangle that the X DAMAGE extension reports before the program has
answered a window-manager ping and then painted nothing for a while: a program frozen in a
handler answers no ping, so a freeze counts in full."""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from guitest import Display, client_origin, load_picture, picture_at, write_player

QUIET = 0.3  # seconds with nothing painted after which the window counts as settled
PAINT_RC = 'gtk-cursor-blink = 0\n'  # a blinking cursor would never let the window settle

# Places in the client area.
EDIT2 = (8 + 27 + 144, 6 + 146 + 17)
BUTTON5 = (8 + 120 + 46, 6 + 195 + 25)
COMBO_ARROW = (8 + 35 + 281 - 14, 6 + 354 + 25)
JOUER = (8 + 97 + 66, 6 + 420 + 74)
COMMENCER = (504 + 129, 527 + 51)
PANEL3 = (16 + 33, 28 + 75)


class Watch:
    """What damage_watch reports, gathered in the background."""

    def __init__(self, probe, env, *args):
        self.proc = subprocess.Popen([probe, *args], env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("damage_watch did not start")
        self.damage, self.pongs, self.mapped = [], [], None
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            kind, t, *rect = line.split()
            if kind == "mapped":
                self.mapped = float(t)
            elif kind == "pong":
                self.pongs.append(float(t))
            elif kind == "damage":
                self.damage.append((float(t), *map(int, rect)))

    def ping(self, window, until):
        """Waits for the program to answer a ping; False past the deadline."""
        count = len(self.pongs)
        self.proc.stdin.write(f"ping {window}\n")
        self.proc.stdin.flush()
        while len(self.pongs) == count:
            if time.monotonic() > until:
                return False
            time.sleep(0.002)
        return True

    def settled(self, window, since, cap):
        """Time of the last paint after since, once the program answers pings and has painted
        nothing for QUIET seconds; None when that takes longer than cap."""
        until = since + cap
        time.sleep(0.05)
        while True:
            if not self.ping(window, until):
                return None
            answered = time.monotonic()
            while True:
                last = max([d[0] for d in self.damage if d[0] >= since] or [since])
                if time.monotonic() - max(last, answered) >= QUIET:
                    break
                if time.monotonic() > until:
                    return None
                time.sleep(0.01)
            # Still answering at once: nothing was left running after the quiet spell.
            asked = time.monotonic()
            if self.ping(window, until) and self.pongs[-1] - asked < 0.05:
                return last

    def rects(self, since, until):
        return [d[1:] for d in self.damage if since <= d[0] <= until]

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


class Bench:
    def __init__(self, args, display, accessible):
        self.args, self.d, self.accessible = args, display, accessible
        self.env = dict(display.env)
        rc = os.path.join(tempfile.mkdtemp(prefix="velmira-bench-rc-"), "gtkrc")
        with open(rc, "w") as f:
            f.write(PAINT_RC)
        self.env["GTK2_RC_FILES"] = rc
        if accessible:
            self.env.update(GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0")

    def start(self, command, title, folder, cap):
        """Starts a program; returns (process, window id, seconds to first paint or None)."""
        watch = Watch(self.args.probe, self.env, "first-paint", title)
        begin = time.monotonic()
        proc = subprocess.Popen(command, cwd=folder, env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        while watch.mapped is None and time.monotonic() < begin + cap:
            time.sleep(0.002)
        window = None
        if watch.mapped is not None:
            window = self.d.run("xdotool", "search", "--onlyvisible", "--name",
                                f"^{title}$").split()[0]
            painted = watch.settled(window, watch.mapped, begin + cap - watch.mapped)
        watch.close()
        elapsed = painted - begin if window and painted else None
        return proc, window, elapsed

    @staticmethod
    def stop(proc):
        """Ends the program; its peak resident memory in KiB."""
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
        _, _, usage = os.wait4(proc.pid, 0)
        proc.returncode = 0
        return usage.ru_maxrss

    def timed(self, window, action, cap, watch_on=None):
        """Seconds from the action to the window painted again, None past cap, and the rectangles
        painted meanwhile."""
        watch = Watch(self.args.probe, self.env, "window", watch_on or window)
        begin = time.monotonic()
        action()
        end = watch.settled(window, begin, cap)
        rects = watch.rects(begin, end if end else time.monotonic())
        watch.close()
        return (end - begin if end else None), rects

    def key(self, *keys):
        self.d.run("xdotool", "key", *keys)

    def click(self, origin, at):
        self.d.run("xdotool", "mousemove", str(origin[0] + at[0]), str(origin[1] + at[1]),
                   "click", "1")

    def velmira(self, folder, cap):
        proc, window, elapsed = self.start([self.args.velmira], "Velmira.", folder, cap)
        if window is None:
            self.stop(proc)
            return None, None, None
        cx, cy, _ = client_origin(self.d, window)
        return proc, window, (cx, cy)

    def pick_first_player(self, window, origin, cap):
        """Opens the drop-down and picks its first name with the keyboard: the time from Return."""
        self.click(origin, COMBO_ARROW)
        time.sleep(0.5)
        self.key("Down")
        time.sleep(0.2)
        return self.timed(window, lambda: self.key("Return"), cap)[0]


def players_folder(count, lines=0, line_bytes=None):
    folder = tempfile.mkdtemp(prefix="velmira-bench-")
    results = [f"Niveau 1 : {i % 40 + 1} points." for i in range(lines)]
    long_line = [b"x" * line_bytes] if line_bytes else []
    for i in range(count):
        write_player(folder, f"Joueur {i:05d}", results=results, raw_lines=long_line)
    return folder


def shown(seconds, cap):
    return f"> {cap:.0f} s" if seconds is None else f"{seconds * 1000:.0f} ms"


def case_startup(b, rounds, cap):
    """Start-up to first paint and peak memory: the program with an empty folder, the bare
    window with a label and without text, and the program's first screen written straight in
    GTK+ 2 (what the screen itself costs), interleaved so all see the same machine."""
    runs = {"velmira, empty folder": ([b.args.velmira], "Velmira."),
            "bare GTK+ 2 window with a label": ([b.args.bare], "bare"),
            "bare GTK+ 2 window without text": ([b.args.bare, "--no-text"], "bare"),
            "entry screen in plain GTK+ 2": ([b.args.entry_screen,
                                              os.path.join(b.args.pictures, "logo.png")],
                                             "entry screen")}
    times = {name: [] for name in runs}
    peaks = {name: [] for name in runs}
    for _ in range(rounds):
        for name, (command, title) in runs.items():
            folder = tempfile.mkdtemp(prefix="velmira-bench-")
            proc, _, elapsed = b.start(command, title, folder, cap)
            peaks[name].append(b.stop(proc))
            if elapsed is not None:
                times[name].append(elapsed)
            shutil.rmtree(folder)
    yard = "bare GTK+ 2 window with a label"
    t = {n: statistics.median(v) for n, v in times.items()}
    m = {n: statistics.median(v) for n, v in peaks.items()}
    for name in runs:
        print(f"  start-up {name}: first paint {t[name] * 1000:.0f} ms "
              f"(x{t[name] / t[yard]:.2f} of the bare window with a label), "
              f"peak memory {m[name] / 1024:.1f} MiB (x{m[name] / m[yard]:.2f})", flush=True)
    return t["velmira, empty folder"]


def case_players(b, counts, empty, cap):
    for n in counts:
        folder = players_folder(n)
        proc, window, elapsed = b.start([b.args.velmira], "Velmira.", folder, cap)
        b.stop(proc)
        ratio = f" (x{elapsed / empty:.2f} of the empty folder)" if elapsed else ""
        print(f"  start-up with {n} players: first paint {shown(elapsed, cap)}{ratio}", flush=True)
        shutil.rmtree(folder)


def case_register(b, counts, cap):
    for n in counts:
        folder = players_folder(n)
        proc, window, origin = b.velmira(folder, cap)
        if proc is None:
            print(f"  registering with {n} players: no window within {cap:.0f} s", flush=True)
            continue
        b.click(origin, EDIT2)
        b.key("ctrl+a", "BackSpace")
        b.d.run("xdotool", "type", "Zazie")
        time.sleep(0.3)
        elapsed, _ = b.timed(window, lambda: b.click(origin, BUTTON5), cap)
        b.stop(proc)
        ok = os.path.exists(os.path.join(folder, "Eleves", "KUPA7", "Zazie"))
        print(f"  registering one player with {n} players: click to painted {shown(elapsed, cap)}"
              + ("" if ok else " (NOT REGISTERED)"), flush=True)
        shutil.rmtree(folder)


def case_dropdown(b, n, cap, shot):
    folder = players_folder(n)
    proc, window, origin = b.velmira(folder, cap)
    if proc is None:
        print(f"  drop-down with {n} players: no window within {cap:.0f} s", flush=True)
        return
    elapsed, _ = b.timed(window, lambda: b.click(origin, COMBO_ARROW), cap, watch_on="root")
    if shot:
        b.d.screenshot(shot)
    b.stop(proc)
    print(f"  opening the drop-down with {n} players: click to painted {shown(elapsed, cap)}",
          flush=True)
    shutil.rmtree(folder)


def case_choose(b, label, folder, cap):
    proc, window, origin = b.velmira(folder, cap)
    if proc is None:
        print(f"  choosing {label}: no window within {cap:.0f} s", flush=True)
        return
    elapsed = b.pick_first_player(window, origin, cap)
    b.stop(proc)
    print(f"  choosing {label}: key to painted {shown(elapsed, cap)}", flush=True)
    shutil.rmtree(folder)


def answer_until_right(b, origin, units, until):
    """Types the number that the units picture shows; level 1 asks 1 to 9."""
    px, py = origin[0] + PANEL3[0], origin[1] + PANEL3[1]
    while time.monotonic() < until:
        shot = b.d.screenshot()
        asked = [n for n, pic in units.items() if picture_at(shot, pic, px + 167, py + 5)]
        if len(asked) == 1:
            b.d.run("xdotool", "type", str(asked[0]))
            b.key("Return")
            return True
        time.sleep(0.1)
    return False


def case_save(b, lines, cap, units):
    """A game played to its end with one right answer; the time from OK on the end-of-game box
    to the window painted again with the file saved and read back."""
    folder = players_folder(1, lines)
    proc, window, origin = b.velmira(folder, cap)
    if proc is None:
        print(f"  save at a game's end with {lines} lines: no window within {cap:.0f} s",
              flush=True)
        return
    path = os.path.join(folder, "Eleves", "KUPA7", "Joueur 00000")
    before = os.path.getsize(path)
    if b.pick_first_player(window, origin, cap) is None:
        b.stop(proc)
        print(f"  save at a game's end with {lines} result lines: not reached, choosing the "
              f"player took > {cap:.0f} s", flush=True)
        shutil.rmtree(folder)
        return
    b.click(origin, JOUER)
    time.sleep(0.5)
    b.click(origin, COMMENCER)
    time.sleep(0.5)
    answered = answer_until_right(b, origin, units, time.monotonic() + 60)
    try:
        box = b.d.wait_window("^Velmira$", timeout=100)
    except AssertionError:
        b.stop(proc)
        print(f"  save at a game's end with {lines} result lines: no end-of-game box", flush=True)
        shutil.rmtree(folder)
        return
    time.sleep(0.5)
    elapsed, _ = b.timed(window, lambda: b.d.run("xdotool", "key", "--window", box, "Return"), cap)
    saved = os.path.getsize(path) > before
    b.stop(proc)
    note = "" if answered and saved else " (NOTHING SAVED)"
    print(f"  save at a game's end with {lines} result lines: OK to painted "
          f"{shown(elapsed, cap)}{note}", flush=True)
    shutil.rmtree(folder)


def case_question(b, cap, units, shot):
    """The rectangles painted from a right answer's Enter to the next question on screen."""
    folder = players_folder(1)
    proc, window, origin = b.velmira(folder, cap)
    b.pick_first_player(window, origin, cap)
    b.click(origin, JOUER)
    time.sleep(0.5)
    b.click(origin, COMMENCER)
    time.sleep(1)
    watch = Watch(b.args.probe, b.env, "window", window)
    begin = time.monotonic()
    answer_until_right(b, origin, units, begin + 20)
    time.sleep(1.2)  # the short pause, the next question, and a gauge tick
    rects = watch.rects(begin, time.monotonic())
    watch.close()
    if shot:
        b.d.screenshot(shot)
    b.stop(proc)
    shutil.rmtree(folder)
    area = sum(w * h for _, _, w, h in rects)
    whole = [r for r in rects if r[2] >= 900 and r[3] >= 653]
    print(f"  one answered question: {len(rects)} rectangles painted, {area} px in all, "
          f"{len(whole)} of the whole window", flush=True)
    for x, y, w, h in sorted(set(rects)):
        print(f"    {w} x {h} at {x}, {y} (window coordinates, menu bar included)", flush=True)


class NumberedDisplay(Display):
    """An Xvfb server on a given display number."""

    def __init__(self, number):
        self.number = number

    def __enter__(self):
        from guitest import SCREEN_H, SCREEN_W
        self.server = subprocess.Popen(
            ["Xvfb", f":{self.number}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.name = f":{self.number}"
        self.env = dict(os.environ, DISPLAY=self.name)
        deadline = time.monotonic() + 10
        while subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                raise RuntimeError(f"Xvfb did not start on {self.name}")
            time.sleep(0.05)
        return self


def run(args, accessible):
    listener = None
    with (NumberedDisplay(args.display) if args.display else Display()) as d:
        b = Bench(args, d, accessible)
        if accessible:
            listener = subprocess.Popen(["/usr/bin/python3", args.listener], env=b.env)
            time.sleep(1)
        print("with the accessibility bridge and a listening client" if accessible
              else "without the accessibility bridge", flush=True)
        pictures = args.pictures
        units = {n: load_picture(pictures, f"{n}u.png") for n in range(1, 10)}
        tag = "-bridge" if accessible else ""
        shots = args.shots
        want = set(args.cases.split(","))
        empty = case_startup(b, args.rounds, args.cap) if "startup" in want else 0.18
        if "players" in want:
            case_players(b, [250, 500, 1000, 2000, 10000], empty, args.cap)
        if "register" in want:
            case_register(b, [250, 500, 10000], args.cap)
        if "dropdown" in want:
            case_dropdown(b, 10000, args.cap,
                          os.path.join(shots, f"dropdown{tag}.png") if shots else None)
        if "choose" in want:
            for lines in [1000, 4000, 8000, 10000]:
                case_choose(b, f"a player whose file has {lines} result lines",
                            players_folder(1, lines), args.cap)
            for size in [1, 10]:
                case_choose(b, f"a player whose file has a line of {size} MB",
                            players_folder(1, 0, size * 1000 * 1000), args.cap)
        if "question" in want:
            case_question(b, args.cap, units,
                          os.path.join(shots, f"question{tag}.png") if shots else None)
        if "save" in want:
            for lines in [1000, 4000, 8000, 10000]:
                case_save(b, lines, args.cap, units)
    if listener:
        listener.terminate()
        listener.wait()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--velmira", required=True)
    p.add_argument("--bare", required=True)
    p.add_argument("--entry-screen", required=True)
    p.add_argument("--probe", required=True)
    p.add_argument("--pictures", required=True)
    p.add_argument("--listener", default=os.path.join(os.path.dirname(__file__), "listener.py"))
    p.add_argument("--shots", default="")
    p.add_argument("--rounds", type=int, default=15)
    p.add_argument("--cap", type=float, default=20, help="seconds after which a case gives up")
    p.add_argument("--cases", default="startup,players,register,dropdown,choose,question,save")
    p.add_argument("--bridge", choices=["both", "off", "only"], default="both")
    p.add_argument("--display", type=int, help="Xvfb display number (default: a free one)")
    args = p.parse_args()
    for path in ("velmira", "bare", "entry_screen", "probe", "pictures", "listener"):
        setattr(args, path, os.path.abspath(getattr(args, path)))
    if args.bridge in ("both", "off"):
        run(args, False)
    if args.bridge in ("both", "only"):
        if "DBUS_SESSION_BUS_ADDRESS" in os.environ and args.bridge == "only":
            run(args, True)
        else:
            argv, skip = [], False
            for a in sys.argv[1:]:
                if not skip and not a.startswith("--bridge"):
                    argv.append(a)
                skip = a == "--bridge"
            subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", __file__, *argv,
                            "--bridge=only"], check=True)


if __name__ == "__main__":
    main()
