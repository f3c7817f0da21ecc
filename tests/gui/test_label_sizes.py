"""The labels after a wrong answer, measured in the real window: their sizes as the accessibility
tree gives them, and the "NON" and the right number whole on the screen, clear of the panels."""
import os
import sys
import tempfile
import time
import unittest

from guitest import Accessible, Display, Program, client_origin, write_player
from places import COMBO_TEXT, COMMENCER, JOUER, VALIDER
BINARY = os.environ["VELMIRA"]

PANEL2_TOP = 28
PANEL3_BOTTOM = 28 + 75 + 330  # in the client area
INSTRUCTION = "Tu indiques, dans le cadre blanc, la quantité représentée. "


def ink_rows(shot, cx, cy, colour, left, width, top, height):
    """Rows of the client area, from top to top + height, holding a pixel of that colour."""
    return [row for row in range(top, top + height)
            if any(shot.pixel(cx + col, cy + row) == colour for col in range(left, left + width))]


class LabelSizesTest(unittest.TestCase):
    def test_labels_keep_their_recorded_sizes_and_show_whole(self):
        folder = tempfile.mkdtemp(prefix="velmira-gui-")
        write_player(folder, "Tom")
        with Display() as d, Program(d, BINARY, folder, accessible=True):
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            tree = Accessible("Velmira.")

            def click(at):
                d.click(cx + at[0], cy + at[1])

            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "Tom")
            click(JOUER)
            click(COMMENCER)
            d.run("xdotool", "sleep", "0.5")

            def extent(name):
                found = [a for a in tree.find("label", name)
                         if a.getState().contains(tree.atspi.STATE_SHOWING)]
                self.assertEqual(len(found), 1, f"one label {name!r} on the screen")
                box = found[0].queryComponent().getExtents(tree.atspi.DESKTOP_COORDS)
                return box.x - cx, box.y - cy, box.width, box.height

            def shown_number():
                return [a.name for a in tree.find("label")
                        if a.name.isdigit() and a.getState().contains(tree.atspi.STATE_SHOWING)]

            # An empty field is a wrong answer: "NON" and the right number show for two seconds.
            # A loaded machine may let that pause end before everything is read: then the next
            # question is answered wrong in turn.
            for attempt in range(4):
                click(VALIDER)
                answer = shown_number()
                if len(answer) != 1:
                    continue
                boxes = {name: extent(name) for name in (INSTRUCTION, "NON", answer[0])}
                shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "label_sizes.png"))
                if shown_number() == answer:
                    break
                d.run("xdotool", "sleep", "2.5")
            self.assertEqual(len(answer), 1, "the right number is shown")
            recorded = {INSTRUCTION: (591, 20), "NON": (148, 95), answer[0]: (50, 95)}
            for name, (width, height) in recorded.items():
                with self.subTest(label=name):
                    _, _, w, h = boxes[name]
                    self.assertLessEqual(abs(w - width), 2, f"width {w}, recorded {width}")
                    self.assertLessEqual(abs(h - height), 2, f"height {h}, recorded {height}")

            # The number stands below the picture panel with a clear row above its ink, and
            # "NON" below the exercise area's top edge: neither is cut by a panel.
            x, y, w, h = boxes[answer[0]]
            green = ink_rows(shot, cx, cy, "#00FF00", x, w, y, h)
            self.assertTrue(green, "the number's ink")
            self.assertGreater(green[0], PANEL3_BOTTOM + 1, "the number's top clears Panel3")
            x, y, w, h = boxes["NON"]
            red = ink_rows(shot, cx, cy, "#FF0000", x, w, PANEL2_TOP, y + h - PANEL2_TOP)
            self.assertTrue(red, "the ink of NON")
            self.assertGreater(red[0], PANEL2_TOP + 1, "NON's top clears the exercise area's edge")


if __name__ == "__main__":
    sys.exit(unittest.main())
