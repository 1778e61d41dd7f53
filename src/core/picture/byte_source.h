#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>

namespace dotweaver {

// Random-access input for the BMP decoder. Offsets are bytes from the start
// of the data. Seeking past the end is allowed; reads there return nothing,
// so a header that points beyond the data simply finds it missing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads up to `out.size()` bytes at the current offset and advances past
  // them. Returns how many were read: fewer only at the end of the data or
  // on a read error, which the decoder treats alike.
  virtual size_t Read(std::span<uint8_t> out) = 0;
  virtual void Seek(uint64_t offset) = 0;
};

class SpanByteSource final : public ByteSource {
 public:
  explicit SpanByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Read(std::span<uint8_t> out) override;
  void Seek(uint64_t offset) override { offset_ = offset; }

 private:
  std::span<const uint8_t> bytes_;
  uint64_t offset_ = 0;
};

// Streams an open file; never reads more than the caller asks for (plus the
// stream's buffer), so files of any size cost the same memory. A read error
// reads as the end of the data until the next seek. Does not own the stream.
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(std::istream& file) : file_(file) {}
  size_t Read(std::span<uint8_t> out) override;
  void Seek(uint64_t offset) override;

 private:
  std::istream& file_;
  uint64_t offset_ = 0;  // where file_ stands, while it has not failed
};

// Reads a byte at a time through a fixed buffer, for the run-length decoder
// which must walk the data sequentially.
class BufferedByteReader {
 public:
  explicit BufferedByteReader(ByteSource& source) : source_(source) {}

  // False at the end of the data.
  bool Next(uint8_t& byte) {
    if (next_ == end_ && !Refill()) return false;
    byte = buffer_[next_++];
    return true;
  }

 private:
  bool Refill();

  ByteSource& source_;
  uint8_t buffer_[16384];
  size_t next_ = 0;
  size_t end_ = 0;
};

}  // namespace dotweaver
