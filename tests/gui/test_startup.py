"""The window as a user sees it right after start: title, size, data folder, entry panel,
and the background that follows a resize."""
import os
import sys
import unittest

from guitest import Display, Program

BINARY = os.environ["VELMIRA"]
SHOTS = os.environ.get("VELMIRA_SHOTS")


class StartupTest(unittest.TestCase):
    def test_window_at_start_and_after_a_resize(self):
        with Display() as d, Program(d, BINARY) as p:
            win = d.wait_window("^Velmira\\.$")
            x, y, w, h = d.geometry(win)
            shot = d.screenshot(os.path.join(SHOTS, "startup.png") if SHOTS else None)
            # The background shape, with its 1-pixel black outline, starts at the client area's
            # top-left corner (GTK draws child windows on the client side, so the client area is
            # found in the picture rather than as an X window).
            cy = next(row for row in range(h) if shot.pixel(x + 5, y + row) == "#FBB1FC") - 1
            self.assertEqual(shot.pixel(x + 5, y + cy), "#000000", "the shape's top edge")
            self.assertGreater(cy, 10, "the menu bar lies above the client area")
            self.assertEqual(w, 900)
            self.assertEqual(h - cy, 653, "client area height below the menu bar")
            self.assertEqual(shot.pixel(x + 899, y + cy + 300), "#000000", "the shape's right edge")
            self.assertEqual(shot.pixel(x + 898, y + cy + 300), "#FBB1FC")
            self.assertTrue(os.path.isdir(os.path.join(p.folder, "Eleves", "KUPA7")))

            ox, oy = x, y + cy  # the client area's origin on the screen
            entry_point = (ox + 8 + 330, oy + 6 + 300)  # inside Entree, clear of its controls
            self.assertEqual(shot.pixel(*entry_point), "#DDDDFF")
            self.assertEqual(shot.pixel(ox + 893, oy + 300), "#FBB1FC", "background right of Entree")

            d.run("xdotool", "windowsize", win, "1000", str(760))
            for _ in range(100):
                if d.geometry(win)[2] == 1000:
                    break
            d.run("xdotool", "sleep", "0.5")
            shot = d.screenshot(os.path.join(SHOTS, "resized.png") if SHOTS else None)
            self.assertEqual(shot.pixel(*entry_point), "#DDDDFF", "Entree keeps its place")
            self.assertEqual(shot.pixel(ox + 8 + 877, oy + 300), "#DDDDFF", "Entree keeps its size")
            self.assertEqual(shot.pixel(ox + 950, oy + 400), "#FBB1FC", "the shape follows the width")
            self.assertEqual(shot.pixel(ox + 300, oy + 700), "#FBB1FC", "the shape follows the height")
            self.assertIsNone(p.process.poll(), "still running")


if __name__ == "__main__":
    sys.exit(unittest.main())
