// Text helpers that follow the user's locale.
#pragma once

#include <string>

// The order that ignores letter case under the locale: each name turned to upper case character
// by character (bytes that form no character stay as they are), then ordered by the collation.
// Two names compare as their keys' bytes do, so a list sorts by keys made once per name.
std::string CollationKey(const std::string& s);
std::string UpperCaseLocale(const std::string& s);

// UTF-8 helpers for the fields.
int CharacterCount(const std::string& s);
std::string DropLastCharacter(const std::string& s);
