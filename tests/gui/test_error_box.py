"""The error box of the real program: a player file whose level is no number, chosen from the
keyboard. OK, Enter and Escape go back to the window; only Cancel ends the program."""
import os
import sys
import tempfile
import time
import unittest

from guitest import Display, Program, client_origin
from places import COMBO_ARROW
BINARY = os.environ["VELMIRA"]


def program_with_a_broken_player(display):
    folder = tempfile.mkdtemp(prefix="velmira-gui-")
    os.makedirs(os.path.join(folder, "Eleves", "KUPA7"))
    with open(os.path.join(folder, "Eleves", "KUPA7", "Bad"), "wb") as f:
        f.write(b"Niveau atteint\nabc\n")
    return Program(display, BINARY, folder)


class ErrorBoxTest(unittest.TestCase):
    def choose_broken_player(self, d):
        # Picked from the drop-down: one change of the list's text, so exactly one box (typing
        # the name would complete it at the first letter and load the player more than once).
        win = d.wait_window("^Velmira\\.$")
        cx, cy, _ = client_origin(d, win)
        d.click(cx + COMBO_ARROW[0], cy + COMBO_ARROW[1])
        d.run("xdotool", "key", "Down", "Return")
        return d.wait_window("^Velmira$")  # the box, titled with the application's title

    def test_keys_that_close_the_box_keep_the_program(self):
        for key in ("Return", "Escape"):
            with self.subTest(key=key), Display() as d, program_with_a_broken_player(d) as p:
                box = self.choose_broken_player(d)
                d.run("xdotool", "windowfocus", "--sync", box, "key", key)
                d.run("xdotool", "sleep", "0.5")
                self.assertIsNone(p.process.poll(), f"{key} ends nothing")
                self.assertEqual(d.run("xdotool", "search", "--onlyvisible", "--name", "^Velmira$",
                                       check=False).strip(), "", f"{key} closes the box")

    def test_cancel_ends_the_program(self):
        with Display() as d, program_with_a_broken_player(d) as p:
            box = self.choose_broken_player(d)
            d.run("xdotool", "windowfocus", "--sync", box, "key", "shift+Tab", "space")
            deadline = time.time() + 5
            while p.process.poll() is None and time.time() < deadline:
                time.sleep(0.1)
            self.assertEqual(p.process.poll(), 0, "Cancel ends the program")


if __name__ == "__main__":
    sys.exit(unittest.main())
