"""Where the window's controls are, in the client area below the menu bar (x, y), or with their
size (x, y, width, height): the layout's places, one definition for every GUI test."""

# On the entry panel, which starts at (8, 6).
EDIT2 = (8 + 27 + 144, 6 + 146 + 17)
BUTTON5 = (8 + 120 + 46, 6 + 195 + 25)
COMBO_TEXT = (8 + 35 + 60, 6 + 354 + 25)
COMBO_ARROW = (8 + 35 + 281 - 14, 6 + 354 + 25)
ABOVE_COMBO = (8 + 35 + 60, 6 + 354 - 60)  # where the drop-down opens, over the entry panel
JOUER = (8 + 97 + 66, 6 + 420 + 74)
LISTBOX = (8 + 367, 6 + 35, 506, 568)

# On the exercise screen.
EDIT1 = (313 + 62, 513 + 33)
COMMENCER = (504 + 129, 527 + 51)
COMMENCER_FACE = (504 + 12, 527 + 12)  # inside the button, clear of its caption
VALIDER = (306 + 70, 583 + 25)
VALIDER_FACE = (306 + 8, 583 + 8)
PANEL3 = (16 + 33, 28 + 75)
GAUGE = (745 + 9, 28 + 9, 116, 462)
LABEL3 = (16 + 312, 28, 148, 80)  # "NON", clipped at the top of its panel
