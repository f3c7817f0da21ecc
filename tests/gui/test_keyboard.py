"""The program with the keyboard alone: the Tab order of each screen, a player registered, chosen,
a game played and the end panel used without the mouse; and Enter on the ready screen after a
wrong answer, which still starts the game. Read from the screen and the accessibility tree."""
import os
import sys
import tempfile
import time
import unittest

from guitest import (Accessible, Display, Program, client_origin, focused, load_picture,
                     picture_at, showing, wait_for, write_player)
from places import COMBO_TEXT, COMMENCER_FACE, EDIT1, JOUER, PANEL3, VALIDER_FACE
BINARY = os.environ["VELMIRA"]
GAME_SECONDS = 70  # 100 ticks of 700 ms at level 1
ANSWERS = 6  # right answers typed: too few to raise the level
UNITS = {n: load_picture(os.environ["VELMIRA_PICTURES"], f"{n}u.png") for n in range(1, 10)}


def program(display, players=(), accessible=True):
    folder = tempfile.mkdtemp(prefix="velmira-gui-")
    os.makedirs(os.path.join(folder, "Eleves", "KUPA7"))
    for name in players:
        write_player(folder, name)
    return Program(display, BINARY, folder, accessible=accessible)


class KeyboardTest(unittest.TestCase):
    def press(self, d, tree, *keys):
        """Presses the keys one by one; the accessibles that have the focus afterwards. Tab
        moves the focus: each waits until the move shows in the accessibility tree."""
        for key in keys:
            before = focused(tree)
            d.run("xdotool", "key", key)
            if key == "Tab":
                wait_for(lambda: focused(tree) != before, timeout=3)
            else:
                time.sleep(0.3)  # no X client of its own: the last key may end the program
        return focused(tree)

    def next_question(self, d, cx, cy, last):
        """The number that the exercise screen shows at level 1 (one units picture, centred),
        once it is another than the last one answered."""
        shown = []

        def new_number():
            shot = d.screenshot()
            px, py = cx + PANEL3[0], cy + PANEL3[1]
            shown[:] = [n for n, pic in UNITS.items() if picture_at(shot, pic, px + 167, py + 5)]
            return len(shown) == 1 and shown[0] != last

        self.assertTrue(wait_for(new_number, timeout=6), f"a new question, not {last}")
        return shown[0]

    def test_register_choose_play_and_quit_with_the_keyboard_alone(self):
        with Display() as d, program(d) as p:
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            tree = Accessible("Velmira.")
            # The first focus is the layout's active control, the exercise area: no text field.
            self.assertTrue(wait_for(lambda: focused(tree)), "something has the focus at start")
            self.assertEqual([role for role, _ in focused(tree)], ["panel"])

            # The entry screen in its tab order; "JOUER" is disabled, so it is passed over.
            self.assertEqual(self.press(d, tree, "Tab"),
                             [("text", "Inscrire nouveau joueur ici.")])
            d.run("xdotool", "type", "--delay", "30", "Lina")  # replaces the selected text
            self.assertEqual(self.press(d, tree, "Tab"), [("push button", "Inscrire")])
            self.press(d, tree, "Return")
            path = os.path.join(p.folder, "Eleves", "KUPA7", "Lina")
            self.assertTrue(wait_for(lambda: os.path.isfile(path)), "registered from the keyboard")
            combo = tree.find("combo box")[0]
            in_combo = self.press(d, tree, "Tab")
            self.assertEqual([role for role, _ in in_combo], ["text"], "the player list's field")
            self.assertIn(in_combo[0][1], ("Qui joue ?", ""))
            self.assertEqual([role for role, _ in self.press(d, tree, "Tab")], ["table"],
                             "the results list")
            self.assertEqual(self.press(d, tree, "Tab"), [("text", "Lina")], "round to Edit2")

            # Choose the player by typing into the player list, then "JOUER".
            self.press(d, tree, "Tab", "Tab")
            d.run("xdotool", "type", "--delay", "30", "Lina")
            self.assertTrue(wait_for(lambda: d.run("xdotool", "getwindowname", win).rstrip("\n")
                                     == " Velmira. Tu es Lina et tu joues au niveau 1."))
            self.assertEqual(combo.name, "Lina")
            self.assertEqual(self.press(d, tree, "Tab"), [("push button", "JOUER")])
            self.press(d, tree, "Return")
            commence = tree.find("push button", "Commencer")[0]
            self.assertTrue(wait_for(lambda: showing(tree, commence)), "the ready screen")

            # Enter starts the game; each question is answered from the keyboard.
            self.press(d, tree, "Return")
            self.assertTrue(wait_for(lambda: not showing(tree, commence)), "the game started")
            number = None  # the next number always differs from the last four asked
            for _ in range(ANSWERS):
                number = self.next_question(d, cx, cy, number)
                d.run("xdotool", "type", str(number))
                self.press(d, tree, "Return")
            box = d.wait_window("^Velmira$", timeout=GAME_SECONDS)  # "C'est fini pour cette fois !"
            d.run("xdotool", "windowfocus", "--sync", box, "key", "Return")
            self.assertTrue(wait_for(lambda: not d.run("xdotool", "search", "--onlyvisible",
                                                       "--name", "^Velmira$", check=False)))

            # The end panel's three buttons, in their order, and round again.
            d.run("xdotool", "windowfocus", "--sync", win)
            order = [self.press(d, tree, "Tab") for _ in range(4)]
            self.assertEqual(order, [[("push button", "Continuer")],
                                     [("push button", "Autre joueur")],
                                     [("push button", "Quitter")],
                                     [("push button", "Continuer")]])
            self.press(d, tree, "Tab", "Tab", "Return")
            self.assertTrue(wait_for(lambda: p.process.poll() is not None), '"Quitter" ends it')
            self.assertEqual(p.process.returncode, 0)
            with open(path, encoding="utf-8") as f:
                self.assertEqual(f.read(), "Niveau atteint :\n1\nTes résultats :\n"
                                 f"Niveau 1 : {ANSWERS} points.")

    def test_enter_after_a_wrong_answer_on_the_ready_screen_starts_the_game(self):
        # Read from the screen alone: one program with the accessibility bridge a session.
        with Display() as d, program(d, ["Tom"], accessible=False) as p:
            win = d.wait_window("^Velmira\\.$")
            cx, cy, _ = client_origin(d, win)
            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "Tom")
            d.click(cx + JOUER[0], cy + JOUER[1])
            at = lambda place: d.screenshot().pixel(cx + place[0], cy + place[1])
            self.assertEqual(at(COMMENCER_FACE), "#7EFF8A", '"Commencer" on the ready screen')
            self.assertNotEqual(at(VALIDER_FACE), "#E74774", '"Valider" disabled')

            # The layout's number is 0: "5" is wrong, the field is disabled under the key.
            d.replace_text(cx + EDIT1[0], cy + EDIT1[1], "5")
            d.run("xdotool", "key", "Return")
            self.assertTrue(wait_for(lambda: at(COMMENCER_FACE) == "#FBB1FC", timeout=2),
                            '"Commencer" is gone')
            self.assertEqual(at(VALIDER_FACE), "#E74774", '"Valider" is enabled by the start')
            d.run("xdotool", "sleep", "2.5")  # longer than the pause the wrong answer started
            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "wrong-then-start.png"))
            self.assertEqual(shot.pixel(cx + COMMENCER_FACE[0], cy + COMMENCER_FACE[1]), "#FBB1FC")
            self.assertIsNone(p.process.poll())

if __name__ == "__main__":
    sys.exit(unittest.main())
