/*
 * Turns raw text bytes into the valid UTF-8 that GTK needs. Valid input is copied unchanged;
 * otherwise GLib repairs it. DisplayLine repairs only a bounded prefix, walks maxCharacters
 * characters, and ends a cut line with an ellipsis.
 */
#include "toolkit/display_text.h"

#include <glib.h>

#include "toolkit/owned.h"

std::string DisplayText(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    return {text.data(), text.size()};
  Owned<gchar> valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  return valid.get();
}

std::string DisplayLine(std::string_view line, std::size_t maxCharacters) {
  // No character takes more than 4 bytes, so this prefix holds at least maxCharacters of them.
  const std::size_t enough = 4 * maxCharacters + 4;
  std::string shown = DisplayText(line.substr(0, enough));
  const char* p = shown.c_str();
  for (std::size_t n = 0; n < maxCharacters && *p; ++n) p = g_utf8_next_char(p);
  // Example: "abc" with maxCharacters 2 stops at 'c', so it returns "ab…"; the whole text comes
  // back only when the walk reached its end and the prefix was the entire line.
  if (*p == '\0' && line.size() <= enough) return shown;
  shown.resize(static_cast<std::size_t>(p - shown.c_str()));
  return shown + "…";
}
