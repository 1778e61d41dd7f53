#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace dotweaver::testing {

// A file name that the file system can hold but that is no Unicode text:
// two bytes that start no UTF-8 sequence where names are bytes, two unpaired
// surrogates where names are UTF-16 units. Either shows as two U+FFFD, then
// `tail` (ASCII).
inline std::filesystem::path NameThatIsNotText(std::string_view tail) {
  using Unit = std::filesystem::path::value_type;
  using Name = std::filesystem::path::string_type;
  Name name = sizeof(Unit) == 1 ? Name{static_cast<Unit>(0xFF), static_cast<Unit>(0xFE)}
                                : Name{static_cast<Unit>(0xDC00), static_cast<Unit>(0xDC01)};
  name.append(tail.begin(), tail.end());
  return name;
}

// A directory of its own in the system's temp directory for the files one
// test writes, removed with everything in it when the object goes. Names
// never collide, also between the test processes ctest runs side by side.
// Failing to write is a test failure: an exception, which both GoogleTest
// and Qt Test report.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "dotweaver_test") {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path candidate =
          base / (std::string(prefix) + "_" + std::to_string(random()) + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) {
        path_ = std::move(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot make a temp directory in " + base.string());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  // Where `name` goes in the directory; nothing is written.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Writes `bytes` as `name` in the directory and returns its path.
  std::filesystem::path Write(const std::filesystem::path& name,
                              std::span<const uint8_t> bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
  }
  std::filesystem::path WriteText(const std::filesystem::path& name, std::string_view text) const {
    return Write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace dotweaver::testing
