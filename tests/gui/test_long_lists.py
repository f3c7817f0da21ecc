"""A crowded data folder: thousands of players, one with years of results and a damaged line of
megabytes. The window comes up, the drop-down opens and the player loads in moments, not in the
minutes that rebuilding a list per added line costs."""
import os
import shutil
import sys
import subprocess
import tempfile
import time
import unittest

from guitest import Display, client_origin, wait_for, write_player
from places import ABOVE_COMBO, COMBO_ARROW, COMBO_TEXT, LISTBOX
BINARY = os.environ["VELMIRA"]

PLAYERS = 3000
RESULT_LINES = 10000



class LongListsTest(unittest.TestCase):
    def test_thousands_of_players_and_a_huge_file(self):
        folder = tempfile.mkdtemp(prefix="velmira-gui-")
        self.addCleanup(shutil.rmtree, folder)
        for i in range(PLAYERS):
            write_player(folder, f"Joueur {i:05d}")
        results = [f"Niveau 1 : {i % 40 + 1} points." for i in range(RESULT_LINES)]
        write_player(folder, "Aaron", results=results, raw_lines=[b"x" * 10_000_000])
        with Display() as d:
            program = subprocess.Popen([BINARY], cwd=folder, env=d.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(program.wait)
            self.addCleanup(program.terminate)
            begin = time.monotonic()
            win = d.wait_window("^Velmira\\.$", timeout=60)
            self.assertLess(time.monotonic() - begin, 10, "the window is up in moments")
            cx, cy, shot = client_origin(d, win)
            self.assertEqual(shot.pixel(cx + ABOVE_COMBO[0], cy + ABOVE_COMBO[1]), "#DDDDFF")

            d.run("xdotool", "mousemove", str(cx + COMBO_ARROW[0]), str(cy + COMBO_ARROW[1]),
                  "click", "1")
            self.assertTrue(wait_for(lambda: d.screenshot().pixel(
                cx + ABOVE_COMBO[0], cy + ABOVE_COMBO[1]) != "#DDDDFF", 3),
                "the drop-down opens over the entry panel")
            d.run("xdotool", "key", "Escape")

            # "A" completes to Aaron, whose file loads whole.
            d.replace_text(cx + COMBO_TEXT[0], cy + COMBO_TEXT[1], "A")
            title = lambda: d.run("xdotool", "getwindowname", win).rstrip("\n")
            self.assertTrue(wait_for(lambda: title() == " Velmira. Tu es Aaron et tu joues au "
                                     "niveau 1.", 5), title())
            d.run("xdotool", "sleep", "0.5")
            shot = d.screenshot(os.path.join(os.environ["VELMIRA_SHOTS"], "long-lists.png"))
            lx, ly, lw, lh = LISTBOX
            dark = [row for row in range(ly + 2, ly + lh - 2)
                    if any(sum(int(shot.pixel(cx + col, cy + row)[i:i + 2], 16)
                               for i in (1, 3, 5)) < 300 for col in range(lx + 4, lx + 200, 2))]
            self.assertGreater(len(dark), 100, "the results list shows its first rows")


if __name__ == "__main__":
    sys.exit(unittest.main())
