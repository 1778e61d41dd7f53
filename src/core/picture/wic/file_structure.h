#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

namespace dotweaver {

// What a file's own structure says, read before the system's decoder sees
// it: some decoders (wine's among them) decode the whole picture as soon as
// they open it, so a huge size must be refused from the header, and they
// report a file cut short as a bare failure.

struct ClaimedSize {
  int64_t width;
  int64_t height;
};

// The picture size a PNG's header, a GIF's logical screen or a JPEG's frame
// header claims; nothing for other containers or where the header is
// missing.
std::optional<ClaimedSize> ClaimedSizeOf(const GUID& container, std::span<const uint8_t> bytes);

// True when a PNG lacks its closing IEND chunk, a JPEG its end-of-image
// marker or a GIF its trailer; false for other containers.
bool EndsEarly(const GUID& container, std::span<const uint8_t> bytes);

}  // namespace dotweaver
