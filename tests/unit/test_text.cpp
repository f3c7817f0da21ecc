// The fields count and erase whole UTF-8 characters, never single bytes of one.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/text.h"

namespace {

struct TextCase {
  const char* label;
  std::string text;
  // The expected count of whole UTF-8 characters, which differs from the byte count for multi-byte
  // text.
  int characters;
  // The expected text once the last whole character, with all its bytes, is erased; empty text
  // stays empty.
  std::string withoutLast;
};

// Lets the test runner name a failing case by its label rather than by its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class FieldText : public testing::TestWithParam<TextCase> {};

TEST_P(FieldText, CountsAndErasesWholeCharacters) {
  const TextCase& c = GetParam();
  EXPECT_EQ(CharacterCount(c.text), c.characters);
  EXPECT_EQ(DropLastCharacter(c.text), c.withoutLast);
}

// For example, the fourByteInside text is six bytes but three characters, and erasing its last
// character removes the single byte z.
INSTANTIATE_TEST_SUITE_P(
    Utf8, FieldText,
    testing::Values(TextCase{"empty", "", 0, ""}, TextCase{"ascii", "49", 2, "4"},
                    TextCase{"twoByteLast", "Zo\xC3\xA9", 3, "Zo"},
                    TextCase{"threeByteAlone", "\xE2\x82\xAC", 1, ""},
                    TextCase{"fourByteInside", "a\xF0\x9F\x98\x80z", 3, "a\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
