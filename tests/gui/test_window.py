"""The main window as the desktop handles it: its size with the menu bar, a shrink by the user,
and its X window destroyed from outside during a game."""
import os
import re
import sys
import tempfile
import unittest

from guitest import Display, Program, client_origin, wait_for, write_player
from places import COMBO_TEXT, EDIT1, JOUER
BINARY = os.environ["VELMIRA"]
SHOTS = os.environ.get("VELMIRA_SHOTS")


def shot_path(name):
    return os.path.join(SHOTS, name) if SHOTS else None


class WindowTest(unittest.TestCase):
    def test_layout_size_with_a_menu_bar_of_25_pixels(self):
        with Display() as d, Program(d, BINARY):
            win = d.wait_window("^Velmira\\.$")
            x, y, w, h = d.geometry(win)
            _, client_top, _ = client_origin(d, win)
            self.assertEqual((w, h), (900, 678))
            self.assertEqual(client_top - y, 25, "the menu bar's height")
            self.assertEqual(h - (client_top - y), 653, "the client area's height")

    def test_the_user_shrinks_the_window_and_the_controls_are_cut_at_its_edge(self):
        with Display() as d, Program(d, BINARY) as p:
            win = d.wait_window("^Velmira\\.$")
            ox, oy, _ = client_origin(d, win)
            # What the window asks of a window manager: no minimum near the layout's size.
            hints = d.run("xprop", "-id", win, "WM_NORMAL_HINTS")
            minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
            if minimum:
                self.assertLess(int(minimum.group(1)), 600, hints)
                self.assertLess(int(minimum.group(2)), 400, hints)
            d.run("xdotool", "windowsize", win, "600", "400")
            self.assertTrue(wait_for(lambda: d.geometry(win)[2:] == (600, 400)), d.geometry(win))
            d.run("xdotool", "sleep", "1")
            self.assertEqual(d.geometry(win)[2:], (600, 400), "the window keeps the user's size")
            shot = d.screenshot(shot_path("shrunk.png"))
            x, _, _, _ = d.geometry(win)
            # The shape shows in the strip above the entry panel, its right edge the window's.
            self.assertEqual(shot.pixel(x + 599, oy + 3), "#000000", "the shape's right edge")
            self.assertEqual(shot.pixel(x + 597, oy + 3), "#FBB1FC", "the shape's fill")
            # The entry panel keeps its place at (8, 6), its results list (from x = 375) runs on
            # under the window's edge.
            self.assertEqual(shot.pixel(ox + 8 + 340, oy + 6 + 300), "#DDDDFF")
            self.assertEqual(shot.pixel(ox + 8 + 367 + 5, oy + 6 + 300), "#FFFFFF")
            self.assertEqual(shot.pixel(ox + 598, oy + 6 + 300), "#FFFFFF")
            self.assertEqual(shot.pixel(ox + 650, oy + 200), "#000000", "outside the window")
            self.assertIsNone(p.process.poll())

    def test_window_destroyed_from_outside_saves_once_and_ends_the_program(self):
        folder = tempfile.mkdtemp(prefix="velmira-gui-")
        path = write_player(folder, "Tom")
        with Display() as d, Program(d, BINARY, folder) as p:
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "Tom")
            d.click(cx + JOUER[0], cy + JOUER[1])
            # The first game of a run: the layout's "0" is the right answer to the number 0
            # asked last, so Enter in the field scores a point and starts the game.
            d.click(cx + EDIT1[0], cy + EDIT1[1])
            d.run("xdotool", "key", "Return")
            d.run("xdotool", "sleep", "1")
            d.run("xdotool", "windowclose", win)  # destroys the X window: no close request
            self.assertTrue(wait_for(lambda: p.process.poll() is not None, timeout=5),
                            "the program ends with its window")
            self.assertEqual(p.process.returncode, 0)
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), "Niveau atteint :\n1\nTes résultats :\n"
                                 "Niveau 1 : 1 points.")
            p.errors.seek(0)
            errors = p.errors.read().decode(errors="replace")
            # GDK itself notes the destruction; nothing else may be said, least of all about
            # widgets touched after they were gone.
            lines = [line for line in errors.splitlines()
                     if line.strip() and "unexpectedly destroyed" not in line]
            self.assertEqual(lines, [])


if __name__ == "__main__":
    sys.exit(unittest.main())
