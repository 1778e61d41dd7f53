#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dotweaver {

// A path as UTF-8 text for people to read. Names are bytes on POSIX systems
// and need not be UTF-8: each byte that is not part of a valid UTF-8 sequence
// shows as U+FFFD. On Windows names are UTF-16 units that need not pair up:
// each unpaired surrogate shows as U+FFFD. The path itself is never rebuilt
// from this text.
std::string PathForDisplay(const std::filesystem::path& path);

// A path from a name given as a narrow string (a command-line argument): the
// bytes as they are where names are bytes, UTF-8 where names are UTF-16.
std::filesystem::path PathFromNarrow(std::string_view name);

}  // namespace dotweaver
