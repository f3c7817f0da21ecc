"""A named pipe and a link that leads out of the data folder, chosen from the player list of the
real program: each gives at once an error box that names the player's file and says why, read
from the accessibility tree; the program goes on, and the file outside is never touched."""
import os
import sys
import tempfile
import time
import unittest

from guitest import Accessible, Display, Program, client_origin
from places import COMBO_ARROW
BINARY = os.environ["VELMIRA"]
OUTSIDE = b"root:x:0:0:root:/root:/bin/bash\nNiveau 1 : 3 points.\n"


def program_with_hostile_entries(display):
    folder = tempfile.mkdtemp(prefix="velmira-gui-")
    data = os.path.join(folder, "Eleves", "KUPA7")
    os.makedirs(data)
    with open(os.path.join(data, "Bert"), "wb") as f:
        f.write("Niveau atteint\n2\nTes résultats :\n".encode())
    os.mkfifo(os.path.join(data, "Pipe"))
    outside = os.path.join(folder, "passwd")
    with open(outside, "wb") as f:
        f.write(OUTSIDE)
    os.symlink(outside, os.path.join(data, "Pw"))
    return Program(display, BINARY, folder, accessible=True), outside


def box_texts(timeout=10):
    """The labels of the error box (titled with the application's title on screen, named
    "Error" for screen readers)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            box = Accessible("Error", timeout=1)
            texts = [label.name for label in box.find("label")]
            if texts:
                return texts
        except AssertionError:
            pass
        time.sleep(0.2)
    raise AssertionError("no error box")


class HostileEntriesTest(unittest.TestCase):
    def test_a_pipe_and_an_outside_link_give_an_error_box_at_once(self):
        cases = [
            (["Home", "Down"], "Cannot open ./Eleves/KUPA7/Pipe for reading: it is not a plain file"),
            (["End"], "Cannot open ./Eleves/KUPA7/Pw for reading: it lies outside the data folder"),
        ]
        display, program = Display(), None
        with display as d:
            program, outside = program_with_hostile_entries(d)
            with program as p:
                win = d.wait_window("^Velmira\\.$")
                cx, cy, _ = client_origin(d, win)
                tree = Accessible("Velmira.")
                combo = tree.find("combo box")[0]
                self.assertEqual([i.name for i in tree.find("table cell", under=combo)],
                                 ["Bert", "Pipe", "Pw"], "the pipe and the link are listed")
                for keys, text in cases:
                    with self.subTest(text=text):
                        d.click(cx + COMBO_ARROW[0], cy + COMBO_ARROW[1])
                        d.run("xdotool", "key", *keys, "Return")
                        started = time.time()
                        self.assertIn(text, box_texts())
                        self.assertLess(time.time() - started, 5, "the box comes at once")
                        name = text.split("/")[3].split()[0]
                        d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"],
                                                  "refused-%s.png" % name))
                        box = d.wait_window("^Velmira$")
                        d.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
                        d.run("xdotool", "sleep", "0.5")
                        self.assertIsNone(p.process.poll(), "the program goes on")
                with open(outside, "rb") as f:
                    self.assertEqual(f.read(), OUTSIDE)


if __name__ == "__main__":
    sys.exit(unittest.main())
