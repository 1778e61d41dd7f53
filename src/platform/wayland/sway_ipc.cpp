#include "platform/wayland/sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dotweaver::platform {

namespace {

constexpr std::string_view kMagic = "i3-ipc";
constexpr size_t kHeaderSize = 14;  // magic, length, type
// Far beyond any reply Dotweaver asks for (a tree of many windows is a few
// hundred kilobytes); a larger length means a garbled stream.
constexpr uint32_t kMaxPayload = 64u << 20;

}  // namespace

std::string EncodeSwayMessage(uint32_t type, std::string_view payload) {
  std::string message(kMagic);
  const auto length = static_cast<uint32_t>(payload.size());
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  message.append(payload);
  return message;
}

std::unique_ptr<SwayIpc> SwayIpc::Connect(const std::string& socket_path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket_path.empty() || socket_path.size() >= sizeof address.sun_path) return nullptr;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<SwayIpc>(new SwayIpc(fd));
}

SwayIpc::~SwayIpc() { close(fd_); }

bool SwayIpc::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SwayIpc::ReadAll(char* into, size_t size) {
  while (size > 0) {
    const ssize_t n = read(fd_, into, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<SwayMessage> SwayIpc::Read() {
  char header[kHeaderSize];
  if (!ReadAll(header, sizeof header)) return std::nullopt;
  if (std::string_view(header, kMagic.size()) != kMagic) return std::nullopt;
  uint32_t length = 0;
  SwayMessage message;
  std::memcpy(&length, header + kMagic.size(), sizeof length);
  std::memcpy(&message.type, header + kMagic.size() + sizeof length, sizeof message.type);
  if (length > kMaxPayload) return std::nullopt;
  message.payload.resize(length);
  if (!ReadAll(message.payload.data(), length)) return std::nullopt;
  return message;
}

std::optional<std::string> SwayIpc::Request(SwayRequest type, std::string_view payload) {
  if (!WriteAll(EncodeSwayMessage(static_cast<uint32_t>(type), payload))) return std::nullopt;
  std::optional<SwayMessage> reply = Read();
  if (!reply || reply->type != static_cast<uint32_t>(type)) return std::nullopt;
  return std::move(reply->payload);
}

}  // namespace dotweaver::platform
