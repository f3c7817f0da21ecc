/*
 * CollationKey upper-cases its text with UpperCaseLocale and then applies strxfrm, so plain byte
 * comparison of the keys gives the locale's case-blind order; the UTF-8 helpers count and trim
 * characters through GLib.
 */
#include "toolkit/text.h"

#include <glib.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>

std::string UpperCaseLocale(const std::string& s) {
  std::string out;
  std::mbstate_t in{};
  const char* p = s.data();
  size_t left = s.size();
  while (left > 0) {
    wchar_t wc;
    size_t n = std::mbrtowc(&wc, p, left, &in);
    // -1 is an invalid sequence and -2 an incomplete one at the end of the text; either way one
    // byte is copied and the shift state is reset, so decoding resumes at the next byte.
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
      out.push_back(*p);  // not a character of the locale's encoding: kept as it is
      in = std::mbstate_t{};
      ++p;
      --left;
      continue;
    }
    if (n == 0) n = 1;  // an embedded NUL
    char buf[MB_LEN_MAX];
    std::mbstate_t st{};
    size_t m = std::wcrtomb(buf, static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wc))), &st);
    if (m == static_cast<size_t>(-1))
      out.append(p, n);
    else
      out.append(buf, m);
    p += n;
    left -= n;
  }
  return out;
}

std::string CollationKey(const std::string& s) {
  const std::string upper = UpperCaseLocale(s);
  std::string key(2 * upper.size() + 16, '\0');
  size_t n = std::strxfrm(key.data(), upper.c_str(), key.size());
  // strxfrm returns the full key length; a result at least as large as the buffer means the key
  // was cut, so the buffer grows to exactly n + 1 and the transform runs again.
  if (n >= key.size()) {
    key.resize(n + 1);
    n = std::strxfrm(key.data(), upper.c_str(), key.size());
  }
  key.resize(n);
  return key;
}

int CharacterCount(const std::string& s) {
  return static_cast<int>(g_utf8_strlen(s.data(), static_cast<gssize>(s.size())));
}

std::string DropLastCharacter(const std::string& s) {
  // Null when no character starts before the end, as in empty text, which then gives empty text.
  const char* last = g_utf8_find_prev_char(s.data(), s.data() + s.size());
  return last ? s.substr(0, last - s.data()) : std::string();
}
