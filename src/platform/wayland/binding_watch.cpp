#include "platform/wayland/binding_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/wayland/sway_ipc.h"

namespace dotweaver::platform {

std::unique_ptr<BindingWatch> BindingWatch::Start(const std::string& sway_socket, std::string tag) {
  std::unique_ptr<SwayIpc> ipc = SwayIpc::Connect(sway_socket);
  if (ipc == nullptr) return nullptr;
  const std::optional<std::string> reply = ipc->Request(SwayRequest::kSubscribe, R"(["binding"])");
  if (!reply || reply->find("true") == std::string::npos) return nullptr;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC) != 0) return nullptr;
  return std::unique_ptr<BindingWatch>(
      new BindingWatch(std::move(ipc), std::move(tag), wake[0], wake[1]));
}

BindingWatch::BindingWatch(std::unique_ptr<SwayIpc> ipc, std::string tag, int wake_read,
                           int wake_write)
    : ipc_(std::move(ipc)), tag_(std::move(tag)), wake_read_(wake_read), wake_write_(wake_write) {
  thread_ = std::thread([this] { Run(); });
}

BindingWatch::~BindingWatch() {
  close(wake_write_);  // the thread sees the end of the pipe
  thread_.join();
  close(wake_read_);
}

void BindingWatch::ForgetDown(ComboSet combos) {
  for (size_t i = 0; i < down_.size(); ++i) {
    if (combos.test(i)) down_[i].store(false, std::memory_order_release);
  }
}

void BindingWatch::Run() {
  for (;;) {
    pollfd fds[2] = {{ipc_->fd(), POLLIN, 0}, {wake_read_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    // A whole message follows its first byte at once.
    const std::optional<SwayMessage> message = ipc_->Read();
    if (!message) return;  // sway went away: no key is seen from now on
    if (message->type != kSwayBindingEvent) continue;
    const std::optional<BindingEdge> edge = ParseBindingEvent(message->payload, tag_);
    if (!edge) continue;
    const size_t i = Index(edge->combo);
    if (edge->down) presses_[i].fetch_add(1, std::memory_order_acq_rel);
    down_[i].store(edge->down, std::memory_order_release);
  }
}

}  // namespace dotweaver::platform
