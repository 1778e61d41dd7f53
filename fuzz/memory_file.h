// One in-memory file that a fuzzer reuses for every input, so that the
// decoders' file path is driven like any other file's: through its /proc path.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace dotweaver::fuzzing {

struct MemoryFile {
  int fd = memfd_create("dotweaver_fuzz", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  // Replaces the file's contents with `size` bytes at `data`.
  void Write(const uint8_t* data, size_t size) {
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<size_t>(n);
    }
  }
};

}  // namespace dotweaver::fuzzing
