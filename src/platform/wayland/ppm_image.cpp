#include "platform/wayland/ppm_image.h"

#include <cctype>

namespace dotweaver::platform {

namespace {

// Reads the next header number, skipping white space and comments.
std::optional<int64_t> HeaderNumber(std::string_view bytes, size_t& at) {
  for (;;) {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    if (at < bytes.size() && bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
      continue;
    }
    break;
  }
  int64_t value = 0;
  const size_t start = at;
  while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) {
    value = value * 10 + (bytes[at] - '0');
    if (value > (int64_t{1} << 31)) return std::nullopt;
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PpmImage> ParsePpm(std::string_view bytes) {
  if (bytes.substr(0, 2) != "P6") return std::nullopt;
  size_t at = 2;
  const auto width = HeaderNumber(bytes, at);
  const auto height = HeaderNumber(bytes, at);
  const auto max_value = HeaderNumber(bytes, at);
  if (!width || !height || !max_value || *max_value != 255) return std::nullopt;
  // One white-space byte ends the header.
  if (at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at])))
    return std::nullopt;
  ++at;
  const uint64_t size = static_cast<uint64_t>(*width) * static_cast<uint64_t>(*height) * 3;
  if (bytes.size() - at < size) return std::nullopt;
  PpmImage image;
  image.width = static_cast<int32_t>(*width);
  image.height = static_cast<int32_t>(*height);
  image.rgb.assign(bytes.begin() + static_cast<ptrdiff_t>(at),
                   bytes.begin() + static_cast<ptrdiff_t>(at + size));
  return image;
}

}  // namespace dotweaver::platform
