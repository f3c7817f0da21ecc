// What the parts of the file module share and keep to themselves.
#pragma once

#include <cstddef>
#include <string>

#include "fileio/fileio.h"

namespace fileio::detail {

// The error that an injected fault makes this call of op fail with, or 0.
int Injected(Operation op);
// How many of size bytes a write may pass before an injected fault; sets error when it fails.
std::size_t WriteBudget(std::size_t size, int& error);

// Opens the entry `name` of the folder open at dir with flags, resolving every component beneath
// that folder (folder is its path, for the links that must be resolved by hand). Raises a
// FileError(op) naming shown: with EXDEV and "it lies outside the data folder" for a link that
// leads out of it.
Descriptor OpenBeneath(int dir, const std::string& folder, const std::string& name, int flags,
                       Operation op, const std::string& shown);

// Opens the folder itself for the other calls (O_DIRECTORY, readable so that it can be flushed).
Descriptor OpenFolder(const std::string& folder, Operation op, const std::string& shown);

// Where the entry `name` of the folder finally leads, as a path relative to the folder: name
// itself unless it is a symbolic link. A link that leads out of the folder raises the error of
// OpenBeneath; one that leads nowhere gives where it would lead.
std::string FinalName(int dir, const std::string& folder, const std::string& name, Operation op,
                      const std::string& shown);

}  // namespace fileio::detail
