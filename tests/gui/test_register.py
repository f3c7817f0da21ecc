"""Registering a player and choosing it, with real keystrokes and clicks, read back from the
screen and from the accessibility tree."""
import os
import sys
import unittest

from guitest import Accessible, Display, Program, client_origin, wait_for
from places import BUTTON5, COMBO_ARROW, EDIT2, JOUER, LISTBOX
BINARY = os.environ["VELMIRA"]

# Places in the client area (the entry panel lies at 8, 6).



class RegisterTest(unittest.TestCase):
    def test_register_then_choose_from_the_list(self):
        with Display() as d, Program(d, BINARY, accessible=True) as p:
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            tree = Accessible("Velmira.")
            jouer = tree.find("push button", "JOUER")[0]
            combo = tree.find("combo box")[0]
            self.assertFalse(tree.sensitive(jouer), '"JOUER" is disabled at start')
            self.assertEqual(combo.name, "Qui joue ?")
            self.assertTrue(tree.find("text", "Inscrire nouveau joueur ici."))

            def click(at):
                d.click(cx + at[0], cy + at[1])

            d.replace_text(cx + EDIT2[0], cy + EDIT2[1], "Zoé Martin")
            click(BUTTON5)
            path = os.path.join(p.folder, "Eleves", "KUPA7", "Zoé Martin")
            self.assertTrue(os.path.isfile(path), os.listdir(os.path.dirname(path)))
            with open(path, "rb") as f:
                self.assertEqual(f.read(), "Niveau atteint\n1\nTes résultats :\n".encode())
            self.assertEqual(d.run("xdotool", "getwindowname", win).rstrip("\n"), "Velmira.")
            # The drop-down is a list: its rows are the cells of the combo box's table.
            self.assertTrue(wait_for(lambda: [i.name for i in tree.find("table cell", under=combo)]
                                     == ["Zoé Martin"]), "the new name is the list's one item")

            # The list's only item, picked from its drop-down with the keyboard.
            click(COMBO_ARROW)
            d.run("xdotool", "key", "Down", "Return")
            d.run("xdotool", "sleep", "0.5")
            self.assertEqual(d.run("xdotool", "getwindowname", win).rstrip("\n"),
                             " Velmira. Tu es Zoé Martin et tu joues au niveau 1.")
            self.assertTrue(wait_for(lambda: tree.sensitive(jouer)), '"JOUER" is enabled')
            results = tree.find("scroll pane")[0]  # the drop-down's own lies in a pop-up window
            cells = lambda: [c.name for c in tree.find("table cell", under=results)]
            self.assertTrue(wait_for(lambda: cells() == ["Niveau atteint", "1", "Tes résultats :"]),
                            f"the results list holds the file's lines: {cells()}")

            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "registered.png"))
            lx, ly, lw, lh = LISTBOX

            def dark(col, row):
                colour = shot.pixel(cx + col, cy + row)
                return sum(int(colour[i:i + 2], 16) for i in (1, 3, 5)) < 300

            rows = [row for row in range(ly + 2, ly + lh - 2)
                    if any(dark(col, row) for col in range(lx + 4, lx + 200))]
            lines = sum(1 for i, row in enumerate(rows) if i == 0 or rows[i - 1] != row - 1)
            self.assertEqual(lines, 3, "the results list shows the new file's three lines")


if __name__ == "__main__":
    sys.exit(unittest.main())
