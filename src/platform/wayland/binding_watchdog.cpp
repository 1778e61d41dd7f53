#include "platform/wayland/binding_watchdog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/wayland/sway_ipc.h"

namespace dotweaver::platform {

namespace {

// The child's whole life. The parent has threads, so after fork the child
// may only make async-signal-safe calls: everything it needs was prepared
// before the fork, and it uses system calls alone.
[[noreturn]] void Watch(int pipe_read, const sockaddr_un& address, const char* message,
                        size_t message_size) {
  setsid();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, nullptr);
  sigaction(SIGHUP, &ignore, nullptr);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  // Nothing of the parent's stays open here: its display connections and
  // pipes (a test harness waits for the program's output to close) are the
  // parent's alone. The pipe moves to descriptor 3.
  if (pipe_read < 3) pipe_read = fcntl(pipe_read, F_DUPFD, 3);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
  if (pipe_read != 3) {
    dup2(pipe_read, 3);
  }
  if (close_range(4, ~0u, 0) != 0) {
    for (int fd = 4; fd < 4096; ++fd) close(fd);
  }

  char byte = 0;
  for (;;) {
    const ssize_t n = read(3, &byte, 1);
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }

  const int sway = socket(AF_UNIX, SOCK_STREAM, 0);
  if (sway >= 0 &&
      connect(sway, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    size_t sent = 0;
    while (sent < message_size) {
      const ssize_t n = write(sway, message + sent, message_size - sent);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    // The reply's first byte: sway has run the commands.
    while (read(sway, &byte, 1) < 0 && errno == EINTR) {
    }
  }
  _exit(0);
}

}  // namespace

std::unique_ptr<BindingWatchdog> BindingWatchdog::Start(const std::string& sway_socket,
                                                        const std::string& unbind_payload) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (sway_socket.empty() || sway_socket.size() >= sizeof address.sun_path) return nullptr;
  std::memcpy(address.sun_path, sway_socket.c_str(), sway_socket.size() + 1);
  const std::string message =
      EncodeSwayMessage(static_cast<uint32_t>(SwayRequest::kRunCommand), unbind_payload);

  int ends[2];
  // Close-on-exec: a program this one starts must not hold the write end, or
  // the child would wait for it too.
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return nullptr;
  }
  if (pid == 0) {
    close(ends[1]);
    Watch(ends[0], address, message.data(), message.size());
  }
  close(ends[0]);
  return std::unique_ptr<BindingWatchdog>(new BindingWatchdog(pid, ends[1]));
}

BindingWatchdog::~BindingWatchdog() {
  close(pipe_write_);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace dotweaver::platform
