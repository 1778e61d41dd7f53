#pragma once

#include <filesystem>
#include <fstream>

#include "base/result.h"

namespace dotweaver {

// Opens `path` for reading as the file system names it, whatever its bytes.
// Failure (kCannotOpen): "Cannot open file "<path>". <system description>",
// the path as PathForDisplay shows it; also for a directory.
Result<> OpenPictureFile(const std::filesystem::path& path, std::ifstream& file);

}  // namespace dotweaver
