"""Player names picked from the drop-down or typed into its field, with a screen reader's bridge
loaded: the completion offers the first name in the list's order, and a file name that is no
UTF-8 (Latin-1 "Zoé") is shown with a replacement character, while its own file is the one
loaded, played and saved."""
import os
import sys
import tempfile
import time
import unittest

from guitest import (Accessible, Display, Program, client_origin, load_picture, picture_at,
                     wait_for, write_player)
from places import COMBO_ARROW, COMBO_TEXT, COMMENCER, JOUER, PANEL3

BINARY = os.environ["VELMIRA"]
PICTURES = os.environ["VELMIRA_PICTURES"]

LATIN1_NAME = b"Zo\xe9"
LATIN1_LINE = b"R\xe9sultat d'avant"



class PlayerNamesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velmira-gui-")
        for name in ("Carl", "Caroline", "Anna"):
            write_player(self.folder, name)
        write_player(self.folder, LATIN1_NAME, raw_lines=[LATIN1_LINE])
        self.latin1_file = os.path.join(os.fsencode(self.folder), b"Eleves", b"KUPA7",
                                        LATIN1_NAME)

    def test_completion_and_a_name_that_is_no_utf8(self):
        with Display() as d, Program(d, BINARY, self.folder, accessible=True) as p:
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            tree = Accessible("Velmira.")
            combo = tree.find("combo box")[0]
            # A screen reader reads the drop-down's rows: one of them holds the Latin-1 name.
            rows = [c.name for c in tree.find("table cell", under=combo)]
            self.assertEqual(rows, ["Anna", "Carl", "Caroline", "Zo\ufffd"])
            caption = lambda: tree.frame.name
            results = tree.find("scroll pane")[0]
            cells = lambda: [c.name for c in tree.find("table cell", under=results)]
            loaded = ["Niveau atteint", "1", "Tes résultats :", "R\ufffdsultat d'avant"]

            # Picked from the drop-down with the keyboard, the last row loads the Latin-1 file.
            d.click(cx + COMBO_ARROW[0], cy + COMBO_ARROW[1])
            d.run("xdotool", "key", "End", "Return")
            self.assertTrue(wait_for(lambda: caption() == " Velmira. Tu es Zo\ufffd et tu joues "
                                     "au niveau 1."), caption())
            self.assertTrue(wait_for(lambda: cells() == loaded), cells())

            # "C" completes to the first name that begins with it, not to the names' common
            # prefix "Car"; typing on replaces the completed part.
            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "C")
            self.assertTrue(wait_for(lambda: caption() == " Velmira. Tu es Carl et tu joues au "
                                     "niveau 1."), caption())
            d.run("xdotool", "type", "--delay", "100", "aro")
            self.assertTrue(wait_for(lambda: caption() == " Velmira. Tu es Caroline et tu joues "
                                     "au niveau 1."), caption())

            # "Z" completes to the Latin-1 name as shown, and loads that very file again.
            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "Z")
            self.assertTrue(wait_for(lambda: caption() == " Velmira. Tu es Zo\ufffd et tu joues "
                                     "au niveau 1."), caption())
            self.assertTrue(wait_for(lambda: cells() == loaded), cells())

            # Played, one right answer, and saved on the way back to the player list.
            d.click(cx + JOUER[0], cy + JOUER[1])
            d.click(cx + COMMENCER[0], cy + COMMENCER[1])
            units = {n: load_picture(PICTURES, f"{n}u.png") for n in range(1, 10)}
            shot = d.screenshot()
            asked = [n for n, pic in units.items()
                     if picture_at(shot, pic, cx + PANEL3[0] + 167, cy + PANEL3[1] + 5)]
            self.assertEqual(len(asked), 1, "one units picture stands centred")
            d.run("xdotool", "type", str(asked[0]))
            d.run("xdotool", "key", "Return")
            d.run("xdotool", "sleep", "0.3")
            wx, wy, _, _ = d.geometry(win)
            d.click(wx + 25, wy + 12)  # "Fichier"
            d.run("xdotool", "key", "Down", "Down", "Return")  # "Changer de joueur"
            self.assertTrue(wait_for(lambda: len(cells()) == 5), cells())
            self.assertIsNone(p.process.poll(), "the program runs on")

            with open(self.latin1_file, "rb") as f:
                lines = f.read().split(b"\n")
            self.assertEqual(lines[3], LATIN1_LINE, "the Latin-1 line is kept byte for byte")
            self.assertEqual(lines[4], b"Niveau 1 : 1 points.")
            self.assertEqual(sorted(os.listdir(os.path.dirname(self.latin1_file))),
                             [b"Anna", b"Carl", b"Caroline", LATIN1_NAME])


if __name__ == "__main__":
    sys.exit(unittest.main())
