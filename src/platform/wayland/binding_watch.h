#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/wayland/hot_key_bindings.h"

namespace dotweaver::platform {

class SwayIpc;

// The press and release of the bound combinations, as sway's binding events
// report them on a subscribed IPC connection of its own. A thread of its own
// reads the events as they come, so asking costs a few atomic loads: a pass
// asks before every pixel.
class BindingWatch {
 public:
  // Null when sway's IPC cannot be reached or refuses the subscription.
  // Events count only when their command carries `tag` (BindingCommands).
  static std::unique_ptr<BindingWatch> Start(const std::string& sway_socket, std::string tag);
  ~BindingWatch();
  BindingWatch(const BindingWatch&) = delete;
  BindingWatch& operator=(const BindingWatch&) = delete;

  // Whether the combination is down by the last event.
  bool Down(BoundCombo combo) const { return down_[Index(combo)].load(std::memory_order_acquire); }
  // How many presses have been reported since the start (the bindings do not
  // repeat, so a key held down is one press); a caller compares it with the
  // count it saw before to catch a press released in between.
  uint32_t Presses(BoundCombo combo) const {
    return presses_[Index(combo)].load(std::memory_order_acquire);
  }
  // Takes `combos` as released, for when they are unbound: a combination
  // unbound while down never reports its release.
  void ForgetDown(ComboSet combos);

 private:
  BindingWatch(std::unique_ptr<SwayIpc> ipc, std::string tag, int wake_read, int wake_write);
  static size_t Index(BoundCombo combo) { return static_cast<size_t>(combo); }
  void Run();

  std::unique_ptr<SwayIpc> ipc_;
  const std::string tag_;
  int wake_read_;
  int wake_write_;
  std::array<std::atomic<bool>, kBoundComboCount> down_{};
  std::array<std::atomic<uint32_t>, kBoundComboCount> presses_{};
  std::thread thread_;
};

}  // namespace dotweaver::platform
