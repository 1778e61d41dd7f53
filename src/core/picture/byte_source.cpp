#include "core/picture/byte_source.h"

#include <algorithm>
#include <limits>

namespace dotweaver {

size_t SpanByteSource::Read(std::span<uint8_t> out) {
  if (offset_ >= bytes_.size()) return 0;
  const size_t count = std::min(out.size(), static_cast<size_t>(bytes_.size() - offset_));
  std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(offset_), count, out.begin());
  offset_ += count;
  return count;
}

size_t FileByteSource::Read(std::span<uint8_t> out) {
  // A failed stream (past the end, a read error, a seek beyond any file)
  // reads nothing; istream::read turns the buffer's exceptions into badbit.
  if (out.empty() || !file_) return 0;
  file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  const auto count = static_cast<size_t>(file_.gcount());
  offset_ += count;
  return count;
}

void FileByteSource::Seek(uint64_t offset) {
  // A file buffer drops what it holds on every seek, even to where it
  // stands; rows that follow each other are read without one.
  if (file_ && offset == offset_) return;
  file_.clear();
  offset_ = offset;
  if (offset > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max())) {
    file_.setstate(std::ios::failbit);  // beyond any file
    return;
  }
  file_.seekg(static_cast<std::streamoff>(offset));
}

bool BufferedByteReader::Refill() {
  next_ = 0;
  end_ = source_.Read(buffer_);
  return end_ != 0;
}

}  // namespace dotweaver
