// What the screen shows of a text. The model keeps every text byte for byte (a player's name is
// the name of a file, whatever its encoding); GTK and the accessibility bus take only valid UTF-8,
// so each text that reaches them goes through here first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as valid UTF-8: every byte that is not part of a UTF-8 character shows as U+FFFD.
std::string DisplayText(std::string_view text);

// The display form of a line cut after its first maxCharacters characters, with "…" in place of
// the rest; the work is bounded by maxCharacters whatever the line's length.
std::string DisplayLine(std::string_view line, std::size_t maxCharacters);
