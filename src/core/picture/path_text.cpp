#include "core/picture/path_text.h"

#include <cstdint>
#include <type_traits>

namespace dotweaver {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at `at`, or 0.
template <typename Byte>
size_t ValidSequence(const std::basic_string<Byte>& s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(at);
  size_t length = 0;
  uint32_t min = 0;
  uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (s.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// Names as bytes: each byte outside a valid UTF-8 sequence is replaced.
template <typename Byte>
std::string BytesForDisplay(const std::basic_string<Byte>& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    if (const size_t n = ValidSequence(bytes, at)) {
      out.append(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
    } else {
      out += kReplacement;
      ++at;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Names as UTF-16 units, which need not pair up: each unpaired surrogate is
// replaced. (The standard conversion would throw on one.)
template <typename Unit>
std::string UnitsForDisplay(const std::basic_string<Unit>& units) {
  std::string out;
  out.reserve(units.size());
  for (size_t at = 0; at < units.size(); ++at) {
    const uint32_t unit = static_cast<uint16_t>(units[at]);
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(out, unit);
      continue;
    }
    const uint32_t next = at + 1 < units.size() ? static_cast<uint16_t>(units[at + 1]) : 0;
    if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      ++at;
    } else {
      out += kReplacement;
    }
  }
  return out;
}

}  // namespace

std::string PathForDisplay(const std::filesystem::path& path) {
  using Unit = std::filesystem::path::value_type;
  if constexpr (sizeof(Unit) == 1) {
    return BytesForDisplay(path.native());
  } else {
    return UnitsForDisplay(path.native());
  }
}

std::filesystem::path PathFromNarrow(std::string_view name) {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, char>) {
    return std::filesystem::path(std::string(name));
  } else {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
}

}  // namespace dotweaver
