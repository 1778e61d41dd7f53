#include "core/picture/picture_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "core/picture/path_text.h"

namespace dotweaver {
namespace {

Error CannotOpen(const std::filesystem::path& path, int error) {
  return Error{ErrorCause::kCannotOpen,
               "Cannot open file \"" + PathForDisplay(path) + "\". " + std::strerror(error)};
}

Result<> Open(const std::filesystem::path& path, std::ifstream& file) {
  // Read-only. Shutting out other writers while reading has no portable
  // form; a file changed under the reader only yields a different picture.
  // The stream takes the path itself, so a name in any encoding the file
  // system allows opens.
  errno = 0;
  file.open(path, std::ios::binary);
  if (!file.is_open()) return CannotOpen(path, errno != 0 ? errno : EIO);
  // Some systems open a directory for reading; it is still not a file.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return CannotOpen(path, EISDIR);
  return Ok();
}

}  // namespace

Result<Image> DecodePictureFile(const std::filesystem::path& path, const PictureLimits& limits,
                                PictureDecoder decode) {
  std::ifstream file;
  const Result<> opened = Open(path, file);
  if (!opened) return opened.error();
  FileByteSource source(file);
  return decode(source, limits);
}

}  // namespace dotweaver
