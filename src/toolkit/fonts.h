// Turns a font as the layout names it into a Pango font description, and measures text.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>

#include "toolkit/owned.h"
#include "toolkit/types.h"

// Fontconfig reads its configuration and the installed fonts' lists once per run, some
// milliseconds that the start need not wait for: StartFontSetup has that done on a thread of its
// own while the window is built, and WaitForFontSetup (which every font made here calls) waits for
// it to end. Without a start it does nothing.
void StartFontSetup();
void WaitForFontSetup();

// Family from the name (an X11 core name's second field, or a plain name), weight and slant from
// the name and the style; the height sets the size: a positive height is a size in points at the
// screen's ScreenPixelsPerInch, a negative one the character height (the em) in pixels. A height
// of 0 takes defaultHeight.
FontDescriptionPtr MakeFontDescription(const TFont& font, int defaultHeight = -13);

// The family list that the name resolves to, e.g. "Times" for "-adobe-times-medium-r-...".
std::string FontFamilyFor(const std::string& name);

// The first family of a comma-separated list that is installed here; the whole list when none of
// its families is (a generic name at its end, such as "serif", then lets fontconfig choose).
std::string FirstInstalledFamily(const std::string& list);

struct TextSize {
  int width, height;
};
// The extent of one line of text in that font (the height is the font's line height).
TextSize MeasureText(const TFont& font, const std::string& text);

// Lays text out in cairo with that font.
GObjectPtr<PangoLayout> CreateTextLayout(cairo_t* cr, const TFont& font, const std::string& text);
