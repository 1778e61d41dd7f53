#include "platform/wayland/grim_screen_reader.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/desktop_errors.h"
#include "platform/wayland/output_layout.h"
#include "platform/wayland/ppm_image.h"
#include "platform/wayland/sway_ipc.h"

extern char** environ;

namespace dotweaver::platform {

namespace {

// grim's path from PATH; empty when it is not there.
std::string FindGrim() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/grim";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Runs `argv` with its output into a pipe; gives what it wrote when it
// exits with status 0.
std::optional<std::string> Capture(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bytes;
}

}  // namespace

Result<std::unique_ptr<GrimScreenReader>> GrimScreenReader::Open(
    std::function<ScreenPoint()> primary_origin) {
  std::string grim = FindGrim();
  if (grim.empty()) {
    return Error{ErrorCause::kScreenNotRead, "cannot read the screen: grim is not installed"};
  }
  const char* socket = std::getenv("SWAYSOCK");
  if (socket == nullptr || SwayIpc::Connect(socket) == nullptr) {
    return Error{ErrorCause::kScreenNotRead,
                 "cannot read the screen: sway's IPC socket cannot be reached"};
  }
  return std::unique_ptr<GrimScreenReader>(
      new GrimScreenReader(std::move(grim), socket, std::move(primary_origin)));
}

GrimScreenReader::GrimScreenReader(std::string grim, std::string sway_socket,
                                   std::function<ScreenPoint()> primary_origin)
    : grim_(std::move(grim)),
      sway_socket_(std::move(sway_socket)),
      primary_origin_(std::move(primary_origin)) {}

Result<ScreenImage> GrimScreenReader::ReadScreen(const ScreenRect& rect) {
  std::unique_ptr<SwayIpc> ipc = SwayIpc::Connect(sway_socket_);
  const std::optional<std::string> outputs =
      ipc != nullptr ? ipc->Request(SwayRequest::kGetOutputs, "") : std::nullopt;
  const std::optional<OutputLayout> layout = outputs ? ParseOutputLayout(*outputs) : std::nullopt;
  if (!layout) return ScreenNotReadError();
  const ScreenPoint origin = primary_origin_();
  // The layout's box in screen coordinates.
  const ScreenRect box{layout->extent.x - origin.x, layout->extent.y - origin.y,
                       layout->extent.x - origin.x + layout->extent.width,
                       layout->extent.y - origin.y + layout->extent.height};
  ScreenImage image(rect, box);
  const ScreenRect& readable = image.readable();
  if (readable.right == readable.left || readable.bottom == readable.top) return image;

  const int32_t width = readable.right - readable.left;
  const int32_t height = readable.bottom - readable.top;
  const std::string geometry = std::to_string(readable.left + origin.x) + "," +
                               std::to_string(readable.top + origin.y) + " " +
                               std::to_string(width) + "x" + std::to_string(height);
  // At scale 1 the picture has one pixel a layout pixel whatever the
  // outputs' scales; grim would otherwise give the largest scale's pixels.
  const std::optional<std::string> bytes =
      Capture({grim_, "-t", "ppm", "-s", "1", "-g", geometry, "-"});
  const std::optional<PpmImage> ppm = bytes ? ParsePpm(*bytes) : std::nullopt;
  if (!ppm || ppm->width != width || ppm->height != height) return ScreenNotReadError();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
      image.set({readable.left + x, readable.top + y},
                {ppm->rgb[at], ppm->rgb[at + 1], ppm->rgb[at + 2]});
    }
  }
  return image;
}

}  // namespace dotweaver::platform
