#include "toolkit/text.h"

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
  if (n >= key.size()) {
    key.resize(n + 1);
    n = std::strxfrm(key.data(), upper.c_str(), key.size());
  }
  key.resize(n);
  return key;
}

int CharacterCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string DropLastCharacter(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && (static_cast<unsigned char>(s[end - 1]) & 0xC0) == 0x80) --end;
  return s.substr(0, end > 0 ? end - 1 : 0);
}
