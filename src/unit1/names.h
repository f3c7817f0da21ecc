// Player names as file names: which names may reach the file system, and the path of a player's
// file.
#pragma once

#include <cstddef>
#include <string>

#include "unit1/state.h"

// The longest name that registration accepts: the data folder's path and the name together fill
// the 255 bytes that a path may use.
inline constexpr std::size_t LongestName = 240;

// A name may serve as a file name when it is not empty, holds no "/" and is not dots alone ("."
// and ".." name folders; longer runs of dots are refused with them). A NUL byte would cut the
// path short at the system call, so it is refused as well.
inline bool UsableName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.find_first_not_of('.') != std::string::npos;
}

// The file of the player of that name: the data folder followed by the name, cut to 255 bytes.
inline std::string PlayerPath(const std::string& name) { return (dossier + name).substr(0, 255); }
