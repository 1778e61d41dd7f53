#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace dotweaver::platform {

// Keeps the keys Dotweaver binds in sway from outliving it, however it ends:
// a crash, a kill, a lost session. A child process, forked at once, in a
// session of its own (so a terminal's Ctrl+C or hang-up reaches only the
// program), holds the read end of a pipe whose write end only this program
// holds. When the program's end closes it, the child connects to sway's IPC
// socket, sends `unbind_payload` as one run_command, and exits. An orderly
// end unbinds first itself; the child's commands then find nothing to unbind,
// which sway reports and otherwise ignores.
class BindingWatchdog {
 public:
  // Null when the pipe or the child cannot be made.
  static std::unique_ptr<BindingWatchdog> Start(const std::string& sway_socket,
                                                const std::string& unbind_payload);
  // Closes the pipe and waits for the child to unbind and exit.
  ~BindingWatchdog();
  BindingWatchdog(const BindingWatchdog&) = delete;
  BindingWatchdog& operator=(const BindingWatchdog&) = delete;

  pid_t pid() const { return pid_; }

 private:
  BindingWatchdog(pid_t pid, int pipe_write) : pid_(pid), pipe_write_(pipe_write) {}

  pid_t pid_;
  int pipe_write_;
};

}  // namespace dotweaver::platform
