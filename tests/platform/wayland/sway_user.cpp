// The person at a headless sway session (tests/with_sway), for tests in other
// languages: a mouse of its own in sway's seat (a wlroots virtual pointer,
// beside the one Dotweaver draws with), driven by one command a line on
// standard input; each is answered by "ok" or "failed" on standard output
// once sway has handled it.
//
//   sway_user WIDTH HEIGHT       the output layout's size, in layout pixels
//   move X Y                     the pointer to layout pixel (X, Y)
//   down | up                    the left button
//
// "ready" is written once the pointer is in the seat.
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/wayland/virtual_pointer.h"

int main(int argc, char** argv) {
  using dotweaver::platform::VirtualPointer;
  if (argc != 3) {
    std::cerr << "usage: sway_user WIDTH HEIGHT\n";
    return 2;
  }
  const uint32_t width = static_cast<uint32_t>(std::stoul(argv[1]));
  const uint32_t height = static_cast<uint32_t>(std::stoul(argv[2]));
  auto pointer = VirtualPointer::Open();
  if (!pointer) {
    std::cerr << "sway_user: no virtual pointer\n";
    return 1;
  }
  std::unique_ptr<VirtualPointer> mouse = std::move(pointer).value();
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    bool done = false;
    if (command == "move") {
      uint32_t x = 0, y = 0;
      done = static_cast<bool>(in >> x >> y) && mouse->MoveTo(x, y, width, height);
    } else if (command == "down" || command == "up") {
      done = mouse->LeftButton(command == "down");
    }
    std::cout << (done ? "ok" : "failed") << std::endl;
  }
  return 0;
}
