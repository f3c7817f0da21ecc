"""The pictures the entry screen lets a user see: the window icon and the logo."""
import os
import subprocess
import sys
import unittest

from guitest import Display, Program, client_origin

BINARY = os.environ["VELMIRA"]
PICTURES = os.environ["VELMIRA_PICTURES"]


def rgb(value):
    return (value >> 16) & 255, (value >> 8) & 255, value & 255


def near(actual, expected, tolerance=40):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def picture_pixel(path, x, y):
    out = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(out[:3])


class PicturesShownTest(unittest.TestCase):
    def test_window_icon_is_the_number_24(self):
        with Display() as d, Program(d, BINARY):
            win = d.wait_window("^Velmira\\.$")
            out = d.run("xprop", "-id", win, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
            values = [int(v) for v in out.split("=", 1)[1].split(",")]
        width, height, pixels = values[0], values[1], values[2:]
        self.assertEqual((width, height), (126, 126))
        self.assertEqual(len(pixels), 126 * 126)
        at = lambda x, y: pixels[y * 126 + x]
        self.assertTrue(all(at(x, y) >> 24 == 255 for x, y in [(0, 0), (125, 125), (60, 60)]))
        for x, y in [(90, 18), (115, 18), (90, 38), (115, 38)]:  # the four units dots
            self.assertTrue(near(rgb(at(x, y)), (0xFF, 0xFF, 0x24), 60), f"dot at {x},{y}")
        for x, y in [(18, 19), (18, 69)]:  # the face of each tile, between dots and figure
            self.assertTrue(near(rgb(at(x, y)), (0xA3, 0xB9, 0x36)), f"tile face at {x},{y}")
        r, g, b = rgb(at(80, 55))  # steel blue between the tiles and the dots
        self.assertTrue(b > r + 40 and b > g, "background")
        # The corner holds the logo, drawn small: not the background around it.
        corner = [rgb(at(x, y)) for x in range(74, 118, 6) for y in range(71, 115, 6)]
        self.assertGreater(sum(1 for r, g, b in corner if not b > r + 40), len(corner) // 2)

    def test_logo_stands_in_the_entry_panels_corner(self):
        with Display() as d, Program(d, BINARY):
            win = d.wait_window("^Velmira\\.$")
            d.run("xdotool", "sleep", "0.3")
            cx, cy, shot = client_origin(d, win)
            ox, oy = cx + 8 + 3, cy + 6 + 4  # Image2 in Entree
            logo = os.path.join(PICTURES, "logo.png")
            for px, py in [(5, 5), (63, 63), (30, 90), (100, 40), (120, 120)]:
                expected = "#%02X%02X%02X" % picture_pixel(logo, px, py)
                self.assertEqual(shot.pixel(ox + px, oy + py), expected, f"logo pixel {px},{py}")


if __name__ == "__main__":
    sys.exit(unittest.main())
