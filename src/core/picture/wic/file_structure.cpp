#include "core/picture/wic/file_structure.h"

#include <wincodec.h>

#include <algorithm>
#include <array>

namespace dotweaver {
namespace {

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint32_t Be16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Le16(const uint8_t* p) { return uint32_t{p[1]} << 8 | p[0]; }

// The first start-of-frame marker's size: SOF0 to SOF15 but DHT (C4), JPG
// (C8) and DAC (CC), which share the range.
std::optional<ClaimedSize> JpegFrameSize(std::span<const uint8_t> bytes) {
  size_t at = 2;
  while (at + 9 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return ClaimedSize{Be16(&bytes[at + 7]), Be16(&bytes[at + 5])};
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    at += 2 + Be16(&bytes[at + 2]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ClaimedSize> ClaimedSizeOf(const GUID& container, std::span<const uint8_t> bytes) {
  if (container == GUID_ContainerFormatPng && bytes.size() >= 24) {
    return ClaimedSize{Be32(&bytes[16]), Be32(&bytes[20])};
  }
  if (container == GUID_ContainerFormatGif && bytes.size() >= 10) {
    return ClaimedSize{Le16(&bytes[6]), Le16(&bytes[8])};
  }
  if (container == GUID_ContainerFormatJpeg) return JpegFrameSize(bytes);
  return std::nullopt;
}

bool EndsEarly(const GUID& container, std::span<const uint8_t> bytes) {
  if (container == GUID_ContainerFormatPng) {
    constexpr std::array<uint8_t, 12> kEnd = {0,   0,   0,    0,    'I',  'E',
                                              'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return bytes.size() < kEnd.size() || !std::equal(kEnd.begin(), kEnd.end(), bytes.end() - 12);
  }
  if (container == GUID_ContainerFormatJpeg) {
    return bytes.size() < 2 || bytes[bytes.size() - 2] != 0xFF || bytes.back() != 0xD9;
  }
  if (container == GUID_ContainerFormatGif) return bytes.empty() || bytes.back() != 0x3B;
  return false;
}

}  // namespace dotweaver
