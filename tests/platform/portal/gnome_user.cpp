// The person at a headless GNOME session (tests/with_gnome), for tests in
// other languages: mutter's own remote desktop as a second pointer and
// keyboard, and the portal's consent dialog answered on the screen, driven by
// one command a line on standard input. Every command is answered by one line
// on standard output, "ok" (with its values) or "failed".
//
//   consent allow|refuse   answer the consent dialog once it shows (15 s)
//   move X Y               the pointer to monitor pixel (X, Y)
//   down|up [BUTTON]       a button by its evdev code (0x110 left, the default)
//   key KEYSYM down|up     a key, by its X keysym (decimal or 0x...)
//   cursor                 "ok X Y": where the screen stream shows the cursor
//   screenshot PATH        the screen as a binary PPM file, for a failure's record
//
// "ready" is written once the remote desktop and its stream work.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "consent_dialog.h"
#include "mutter_remote.h"

namespace {

using dotweaver::platform::ScreenColour;
using dotweaver::platform::StreamFrame;
using dotweaver::platform::testing::ConsentDialog;
using dotweaver::platform::testing::MutterRemote;

bool WriteScreenshot(MutterRemote& user, const std::string& path) {
  bool written = false;
  user.screen().WithLatest(std::chrono::milliseconds(200), [&](const StreamFrame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%u %u\n255\n", frame.width, frame.height);
    for (uint32_t y = 0; y < frame.height; ++y) {
      for (uint32_t x = 0; x < frame.width; ++x) {
        const ScreenColour c = frame.At(x, y);
        const uint8_t rgb[3] = {c.r, c.g, c.b};
        std::fwrite(rgb, 1, 3, file);
      }
    }
    written = std::fclose(file) == 0;
  });
  return written;
}

bool Run(MutterRemote& user, const std::string& line, std::string& values) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command == "consent") {
    std::string answer;
    in >> answer;
    return ConsentDialog(user).Answer(answer == "allow");
  }
  if (command == "move") {
    double x = 0, y = 0;
    return static_cast<bool>(in >> x >> y) && user.MoveTo(x, y);
  }
  if (command == "down" || command == "up") {
    std::string button = "0x110";
    in >> button;
    return user.Button(command == "down", static_cast<int32_t>(std::stoul(button, nullptr, 0)));
  }
  if (command == "key") {
    std::string keysym, state;
    in >> keysym >> state;
    return !keysym.empty() &&
           user.Key(static_cast<uint32_t>(std::stoul(keysym, nullptr, 0)), state == "down");
  }
  if (command == "cursor") {
    const auto cursor = user.screen().Cursor();
    if (!cursor) return false;
    std::ostringstream out;
    out << ' ' << cursor->position.x << ' ' << cursor->position.y;
    values = out.str();
    return true;
  }
  if (command == "screenshot") {
    std::string path;
    in >> path;
    return !path.empty() && WriteScreenshot(user, path);
  }
  return false;
}

}  // namespace

int main() {
  std::unique_ptr<MutterRemote> user = MutterRemote::Open();
  if (!user || !user->screen().WaitFirstFrame(std::chrono::seconds(5))) {
    std::cerr << "gnome_user: mutter's remote desktop cannot be reached\n";
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string values;
    bool done = false;
    try {
      done = Run(*user, line, values);
    } catch (const std::exception&) {
      done = false;  // a number that does not parse
    }
    if (done) {
      std::cout << "ok" << values << std::endl;
    } else {
      std::cout << "failed" << std::endl;
    }
  }
  return 0;
}
