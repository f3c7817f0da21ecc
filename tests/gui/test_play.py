"""A game played with real clicks and keys: the pictures that the exercise screen shows, a right
answer scored on the gauge, a wrong one corrected."""
import os
import sys
import tempfile
import unittest

from guitest import Display, Program, client_origin, load_picture, picture_at, write_player
from places import COMBO_TEXT, COMMENCER, GAUGE, JOUER, LABEL3, PANEL3, VALIDER
BINARY = os.environ["VELMIRA"]
PICTURES = os.environ["VELMIRA_PICTURES"]


class PlayTest(unittest.TestCase):
    def test_play_a_question_right_and_one_wrong(self):
        folder = tempfile.mkdtemp(prefix="velmira-gui-")
        write_player(folder, "Tom")
        with Display() as d, Program(d, BINARY, folder):
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)

            def click(at):
                d.click(cx + at[0], cy + at[1])

            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "Tom")
            click(JOUER)
            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "ready.png"))
            px, py = cx + PANEL3[0], cy + PANEL3[1]
            # The ready screen: "1d" in the first box, the layout's six dots in the second.
            self.assertTrue(picture_at(shot, load_picture(PICTURES, "1d.png"), px + 5, py + 5),
                            "1d in Image1")
            self.assertTrue(picture_at(shot, load_picture(PICTURES, "image3.png"), px + 330, py + 5),
                            "the dots of 6")

            gauge_before = [shot.pixel(cx + GAUGE[0] + x, cy + GAUGE[1] + y)
                            for x in range(20, 96, 2) for y in range(200, 262, 2)]
            # Drawn while the entry panel still covered it, the gauge shows its "0" once uncovered.
            self.assertIn("#000000", gauge_before, "the score drawn before the panel was hidden")
            self.assertIn("#AA10AA", gauge_before)
            click(COMMENCER)
            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "question.png"))
            # Level 1 asks one digit: its units picture alone, centred in the panel.
            units = {n: load_picture(PICTURES, f"{n}u.png") for n in range(1, 10)}
            asked = [n for n, pic in units.items() if picture_at(shot, pic, px + 167, py + 5)]
            self.assertEqual(len(asked), 1, "exactly one units picture stands centred")
            d.run("xdotool", "type", str(asked[0]))
            d.run("xdotool", "key", "Return")
            d.run("xdotool", "sleep", "0.2")
            shot = d.screenshot()
            gauge_after = [shot.pixel(cx + GAUGE[0] + x, cy + GAUGE[1] + y)
                           for x in range(20, 96, 2) for y in range(200, 262, 2)]
            self.assertNotEqual(gauge_after, gauge_before, "the score on the gauge changed")

            d.run("xdotool", "sleep", "1.5")  # the short pause (500 ms), then the next question
            click(VALIDER)  # an empty field is a wrong answer
            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "wrong.png"))
            red = sum(1 for x in range(LABEL3[2]) for y in range(LABEL3[3])
                      if shot.pixel(cx + LABEL3[0] + x, cy + LABEL3[1] + y) == "#FF0000")
            self.assertGreater(red, 200, '"NON" in red')
            self.assertEqual(shot.pixel(cx + 313 + 10, cy + 513 + 10), "#DDFFDD", "the field")


if __name__ == "__main__":
    sys.exit(unittest.main())
