#include "core/bmp_byte_source.h"

#include <algorithm>
#include <climits>

namespace dotweaver {

size_t SpanByteSource::Read(std::span<uint8_t> out) {
  if (offset_ >= bytes_.size()) return 0;
  const size_t count = std::min(out.size(), static_cast<size_t>(bytes_.size() - offset_));
  std::copy_n(bytes_.begin() + static_cast<ptrdiff_t>(offset_), count, out.begin());
  offset_ += count;
  return count;
}

size_t FileByteSource::Read(std::span<uint8_t> out) {
  if (lost_ || out.empty()) return 0;
  const size_t count = std::fread(out.data(), 1, out.size(), file_);
  offset_ += count;
  // After a read error the position indicator is indeterminate.
  if (std::ferror(file_)) lost_ = true;
  return count;
}

void FileByteSource::Seek(uint64_t offset) {
  // Offsets this far out lie beyond any file; refusing them keeps the
  // arithmetic below within int64_t.
  constexpr uint64_t kFarthest = uint64_t{1} << 62;
  if (offset > kFarthest) {
    lost_ = true;
    return;
  }
  if (lost_) {
    // Start again from a known place.
    std::clearerr(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) return;
    offset_ = 0;
    lost_ = false;
  }
  // fseek takes a long, which may be 32 bits: move relatively, in steps a
  // long can hold, so files past 2 GB work wherever long is narrow.
  int64_t remaining = static_cast<int64_t>(offset) - static_cast<int64_t>(offset_);
  if (remaining == 0) return;
  while (remaining != 0) {
    const int64_t step = std::clamp<int64_t>(remaining, -LONG_MAX, LONG_MAX);
    if (std::fseek(file_, static_cast<long>(step), SEEK_CUR) != 0) {
      lost_ = true;
      return;
    }
    remaining -= step;
  }
  offset_ = offset;
}

bool BufferedByteReader::Refill() {
  next_ = 0;
  end_ = source_.Read(buffer_);
  return end_ != 0;
}

}  // namespace dotweaver
