"""Start-up to a mapped window and peak memory, against a bare GTK+ 2 window in the same run."""
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

from guitest import Display

ROUNDS = 5


def start_to_window(display, command, title, folder):
    """Seconds from launch to the mapped window, and the peak resident set in KiB."""
    report = os.path.join(folder, "time.txt")
    begin = time.monotonic()
    timed = subprocess.Popen(["/usr/bin/time", "-v", "-o", report, *command], cwd=folder,
                             env=display.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    while not display.run("xdotool", "search", "--onlyvisible", "--name", title, check=False).strip():
        time.sleep(0.005)
    elapsed = time.monotonic() - begin
    time.sleep(0.3)  # let it settle so that the peak includes the first paint
    child = subprocess.run(["pgrep", "-P", str(timed.pid)], capture_output=True, text=True).stdout
    os.kill(int(child.split()[0]), signal.SIGTERM)
    timed.wait(timeout=10)
    with open(report) as f:
        peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read()).group(1))
    return elapsed, peak


class StartupCostTest(unittest.TestCase):
    def test_within_twice_the_time_and_one_and_a_half_the_memory_of_a_bare_window(self):
        bare = os.environ["BARE_WINDOW"]
        runs = {"velmira": ([os.environ["VELMIRA"]], "^Velmira\\.$"),
                "bare window with a label": ([bare], "^bare$"),
                "bare window without text": ([bare, "--no-text"], "^bare$")}
        results = {name: [] for name in runs}
        with Display() as d, tempfile.TemporaryDirectory() as folder:
            for _ in range(ROUNDS):  # interleaved, so all see the same machine
                for name, (command, title) in runs.items():
                    results[name].append(start_to_window(d, command, title, folder))
        t = {name: statistics.median(r[0] for r in rs) for name, rs in results.items()}
        m = {name: statistics.median(r[1] for r in rs) for name, rs in results.items()}
        for name in runs:
            print(f"{name}: start-up to mapped window {t[name] * 1000:.0f} ms "
                  f"(x{t['velmira'] / t[name]:.2f}), peak memory {m[name]} KiB "
                  f"(x{m['velmira'] / m[name]:.2f})")
        yardstick = "bare window with a label"
        self.assertLessEqual(t["velmira"], 2 * t[yardstick])
        self.assertLessEqual(m["velmira"], 1.5 * m[yardstick])


if __name__ == "__main__":
    sys.exit(unittest.main())
