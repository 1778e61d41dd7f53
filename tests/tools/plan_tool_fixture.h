// The fixture that runs the real dotweaver-plan executable and reads what it
// prints and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/picture/bmp/bmp_decoder.h"
#include "core/picture/image.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {

namespace fs = std::filesystem;

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const fs::path& path, std::ios::openmode mode = std::ios::binary) {
  std::ifstream file(path, mode);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether std::system runs commands with a POSIX shell, which returns a wait
// status with the exit code in bits 8 to 15, or with cmd.exe, which returns
// the code itself. Told apart by a command both run alike.
inline bool PosixShell() {
  static const bool posix = std::system("exit 3") != 3;
  return posix;
}

// The exit code in what std::system returns; -1 for a POSIX process that a
// signal ended.
inline int ExitCode(int status) {
  if (!PosixShell()) return status;
  return (status & 0x7f) == 0 ? (status >> 8) & 0xff : -1;
}

// `text` in double quotes, one word to both shells.
inline std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// `command` as the shell must be given it: cmd.exe takes the first and the
// last quote of a command away, so it gets a pair more.
inline std::string ForShell(const std::string& command) {
  return PosixShell() ? command : Quoted(command);
}

class PlanToolTest : public ::testing::Test {
 protected:
  // Runs the tool through the system's shell, sh or cmd.exe.
  RunResult Run(const std::string& args) {
    const fs::path out_path = dir_ / "stdout.txt";
    const fs::path err_path = dir_ / "stderr.txt";
    const std::string command = Quoted(DOTWEAVER_PLAN_EXE) + " " + args + " >" +
                                Quoted(out_path.string()) + " 2>" + Quoted(err_path.string());
    RunResult result;
    result.exit_code = ExitCode(std::system(ForShell(command).c_str()));
    // Read as text: on Windows the tool's standard streams end lines with
    // CR LF, which text mode reads back as the "\n" the checks expect.
    result.out = ReadFile(out_path, std::ios::in);
    result.err = ReadFile(err_path, std::ios::in);
    return result;
  }

  // A 3 by 2 picture: top row red, black, white; bottom row red, (128,127,26), white.
  static Image Sample() {
    Image image(3, 2);
    image.set_pixel(0, 0, {255, 0, 0});
    image.set_pixel(1, 0, {0, 0, 0});
    image.set_pixel(2, 0, {255, 255, 255});
    image.set_pixel(0, 1, {250, 10, 3});
    image.set_pixel(1, 1, {128, 127, 26});
    image.set_pixel(2, 1, {240, 240, 240});
    return image;
  }
  fs::path WriteSample() { return testing::WriteBmp(dir_, "sample.bmp", Sample()); }

  testing::TempDir dir_{"plan_tool_test"};
};

}  // namespace dotweaver
