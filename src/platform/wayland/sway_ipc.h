#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dotweaver::platform {

// Message types of sway's IPC (the i3 protocol) that Dotweaver sends.
enum class SwayRequest : uint32_t { kRunCommand = 0, kSubscribe = 2, kGetOutputs = 3 };
// Events carry their type with the high bit set.
inline constexpr uint32_t kSwayBindingEvent = 0x80000005u;

// One message on the wire: "i3-ipc", payload length and type in the host's
// byte order, the payload.
std::string EncodeSwayMessage(uint32_t type, std::string_view payload);

struct SwayMessage {
  uint32_t type = 0;
  std::string payload;
};

// A connection to sway's IPC socket (SWAYSOCK). Blocking; calls from one
// thread at a time.
class SwayIpc {
 public:
  // Null when the socket cannot be reached.
  static std::unique_ptr<SwayIpc> Connect(const std::string& socket_path);
  ~SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;

  // Sends a request and gives its reply's payload; nothing once the
  // connection has failed. Not for a subscribed connection, whose events
  // would come between.
  std::optional<std::string> Request(SwayRequest type, std::string_view payload);
  // The next message, reply or event; nothing when the connection closed or
  // failed.
  std::optional<SwayMessage> Read();
  int fd() const { return fd_; }

 private:
  explicit SwayIpc(int fd) : fd_(fd) {}
  bool WriteAll(std::string_view bytes);
  bool ReadAll(char* into, size_t size);

  int fd_;
};

}  // namespace dotweaver::platform
