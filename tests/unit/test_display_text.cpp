// The display form of texts: what GTK and the accessibility bus are given of a name or a line.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/display_text.h"

namespace {

struct Case {
  const char* what;
  // The input text and the form expected to be shown for it.
  std::string text, shown;
};

TEST(DisplayText, InvalidBytesShowAsReplacementCharacters) {
  const Case cases[] = {
      {"plain ASCII", "Carl", "Carl"},
      {"UTF-8 kept as it is", "Zoé Martin", "Zoé Martin"},
      {"a Latin-1 byte", "Zo\xe9", "Zo\xef\xbf\xbd"},
      {"a cut UTF-8 sequence at the end", "Zo\xc3", "Zo\xef\xbf\xbd"},
      {"two stray bytes",
       "\xff"
       "a\xfe",
       "\xef\xbf\xbd"
       "a\xef\xbf\xbd"},
      {"empty", "", ""},
  };
  // Each invalid byte, and a sequence cut off at the end, becomes one replacement character (three
  // UTF-8 bytes). Valid UTF-8 passes unchanged.
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.text), c.shown) << c.what;
}

TEST(DisplayLine, ALongLineIsCutAfterItsFirstCharacters) {
  const Case cases[] = {
      {"shorter than the cut", "abc", "abc"},
      {"exactly the cut", "abcde", "abcde"},
      {"one character more", "abcdef", "abcde…"},
      {"characters, not bytes", "ééééééé", "ééééé…"},
      {"a Latin-1 byte within the cut", "R\xe9sultat", "R\xef\xbf\xbdsul…"},
  };
  // The cut of 5 counts characters: seven "é" (14 bytes) keep five, and an invalid byte counts as
  // one character before the ellipsis.
  for (const Case& c : cases) EXPECT_EQ(DisplayLine(c.text, 5), c.shown) << c.what;
}

TEST(DisplayLine, TenMegabytesCostNoMoreThanTheCut) {
  const std::string line(10 * 1000 * 1000, 'x');
  // 10 million bytes with a cut of 300 give 300 characters and the ellipsis.
  EXPECT_EQ(DisplayLine(line, 300), std::string(300, 'x') + "…");
}

}  // namespace
