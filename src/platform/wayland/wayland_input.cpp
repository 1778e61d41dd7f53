#include "platform/wayland/wayland_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/desktop_errors.h"
#include "platform/wayland/binding_watch.h"
#include "platform/wayland/binding_watchdog.h"
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/virtual_pointer.h"

namespace dotweaver::platform {

namespace {

int64_t ClampInto(int64_t value, int64_t low, int64_t high_exclusive) {
  if (value >= high_exclusive) value = high_exclusive - 1;
  if (value < low) value = low;
  return value;
}

std::string SwaySocket() {
  const char* path = std::getenv("SWAYSOCK");
  return path != nullptr ? path : "";
}

Error NoSwayIpcError() {
  const std::string path = SwaySocket();
  if (path.empty())
    return {ErrorCause::kNoDisplay, "Не удалось связаться с sway: переменная SWAYSOCK не задана."};
  return {ErrorCause::kNoDisplay, "Не удалось связаться с sway через сокет «" + path + "»."};
}

}  // namespace

Result<std::unique_ptr<WaylandInput>> WaylandInput::Open() {
  const std::string socket = SwaySocket();
  std::unique_ptr<SwayIpc> commands = SwayIpc::Connect(socket);
  if (commands == nullptr) return NoSwayIpcError();
  const std::optional<std::string> outputs = commands->Request(SwayRequest::kGetOutputs, "");
  std::optional<OutputLayout> layout = outputs ? ParseOutputLayout(*outputs) : std::nullopt;
  if (!layout) return Error{ErrorCause::kNoDisplay, "В sway нет ни одного включённого монитора."};

  Result<std::unique_ptr<VirtualPointer>> pointer = VirtualPointer::Open();
  if (!pointer) return pointer.error();
  std::string tag = "dotweaver-" + std::to_string(getpid());
  std::unique_ptr<BindingWatch> watch = BindingWatch::Start(socket, tag);
  if (watch == nullptr) return NoSwayIpcError();
  // Started before anything is bound, so that no binding can outlive the
  // program unwatched.
  std::unique_ptr<BindingWatchdog> watchdog = BindingWatchdog::Start(socket, UnbindEveryCombo());
  if (watchdog == nullptr) {
    return Error{ErrorCause::kNoSyntheticInput,
                 "Не удалось запустить процесс, который освобождает горячие клавиши, если "
                 "Dotweaver завершится аварийно."};
  }
  return std::unique_ptr<WaylandInput>(
      new WaylandInput(std::move(pointer).value(), std::move(commands), std::move(watch),
                       std::move(watchdog), std::move(tag), std::move(*layout)));
}

WaylandInput::WaylandInput(std::unique_ptr<VirtualPointer> pointer,
                           std::unique_ptr<SwayIpc> commands, std::unique_ptr<BindingWatch> watch,
                           std::unique_ptr<BindingWatchdog> watchdog, std::string tag,
                           OutputLayout layout)
    : pointer_(std::move(pointer)),
      commands_(std::move(commands)),
      watch_(std::move(watch)),
      watchdog_(std::move(watchdog)),
      tag_(std::move(tag)),
      layout_(std::move(layout)) {}

WaylandInput::~WaylandInput() {
  if (button_down_) (void)LeftButtonUp();
  // Held or not: no binding may outlive the program.
  if (bound_.any()) {
    (void)commands_->Request(SwayRequest::kRunCommand, BindingCommands(bound_, tag_, false));
  }
}

OutputLayout WaylandInput::ReadLayout() {
  const std::optional<std::string> outputs = commands_->Request(SwayRequest::kGetOutputs, "");
  if (outputs) {
    if (std::optional<OutputLayout> layout = ParseOutputLayout(*outputs, layout_.primary_name)) {
      layout_ = std::move(*layout);
    }
  }
  return layout_;
}

ScreenSize WaylandInput::PrimaryScreenSize() {
  const OutputLayout layout = ReadLayout();
  return {layout.primary.width, layout.primary.height};
}

ScreenPoint WaylandInput::PrimaryScreenOrigin() {
  const OutputLayout layout = ReadLayout();
  return {layout.primary.x, layout.primary.y};
}

Result<> WaylandInput::ConfinePointer(const ScreenRect& rect) {
  pace_.ActionStep();
  const OutputLayout layout = ReadLayout();
  const LayoutRect& box = layout.extent;
  const int64_t origin_x = layout.primary.x, origin_y = layout.primary.y;
  const bool single_pixel =
      int64_t{rect.right} - rect.left == 1 && int64_t{rect.bottom} - rect.top == 1;
  int64_t target_x = rect.left, target_y = rect.top;
  if (!single_pixel) {
    if (!last_sent_) return Ok();
    const int64_t x = int64_t{last_sent_->x} - origin_x;
    const int64_t y = int64_t{last_sent_->y} - origin_y;
    target_x = ClampInto(x, rect.left, rect.right);
    target_y = ClampInto(y, rect.top, rect.bottom);
    if (target_x == x && target_y == y) return Ok();
  }
  // The layout pixel the compositor will put the pointer on.
  const int64_t x = ClampInto(target_x + origin_x, box.x, int64_t{box.x} + box.width);
  const int64_t y = ClampInto(target_y + origin_y, box.y, int64_t{box.y} + box.height);
  const auto move = [&](int64_t nudge) {
    const int64_t nx = x - box.x + nudge;
    return pointer_->MoveTo(static_cast<uint32_t>(nx < box.width ? nx : nx - 2),
                            static_cast<uint32_t>(y - box.y), static_cast<uint32_t>(box.width),
                            static_cast<uint32_t>(box.height));
  };
  // sway 1.7 moves the cursor on a new virtual pointer's first motion but
  // tells the surface beneath nothing, so a press right after it would reach
  // a surface that never saw the pointer come: the first motion goes twice.
  if (!moved_before_ && !connection_lost_) {
    moved_before_ = true;
    connection_lost_ = !move(1);
  }
  const bool moved = !connection_lost_ && move(0);
  const ScreenPoint sent{static_cast<int32_t>(x - origin_x), static_cast<int32_t>(y - origin_y)};
  if (!moved) {
    connection_lost_ = true;
    last_sent_.reset();
    return PointerNotConfirmedError(sent);
  }
  last_sent_ = ScreenPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return Ok();
}

Result<> WaylandInput::LeftButtonDown() { return SendButton(true); }

Result<> WaylandInput::LeftButtonUp() { return SendButton(false); }

Result<> WaylandInput::SendButton(bool down) {
  pace_.ActionStep();
  // What was sent, confirmed or not: the destructor releases after a press.
  button_down_ = down;
  if (connection_lost_ || !pointer_->LeftButton(down)) {
    connection_lost_ = true;
    return ButtonNotConfirmedError();
  }
  return Ok();
}

void WaylandInput::Pause(int32_t milliseconds) {
  pace_.Pause(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
}

bool WaylandInput::SeenFor(Key key, BoundCombo combo) {
  const size_t c = static_cast<size_t>(combo);
  if (!wanted_.test(c)) return false;
  uint32_t& seen = presses_seen_[static_cast<size_t>(key)][c];
  const uint32_t presses = watch_->Presses(combo);
  const bool pressed_since = presses != seen;
  seen = presses;
  return pressed_since || (watch_->Down(combo) && presses != presses_at_change_[c]);
}

bool WaylandInput::IsKeyHeld(Key key) {
  if ((bound_ & ~wanted_).any()) Rebind();
  switch (key) {
    case Key::Escape:
      return SeenFor(key, BoundCombo::kEscape);
    case Key::F2: {
      // Both asked, so that each forgets the press it reports.
      const bool alone = SeenFor(key, BoundCombo::kF2);
      const bool with_control = SeenFor(key, BoundCombo::kCtrlF2);
      return alone || with_control;
    }
    case Key::Control:
      // Ctrl is bound only together with F2, which is all the resume gesture
      // asks of it.
      return SeenFor(key, BoundCombo::kCtrlF2);
  }
  return false;
}

void WaylandInput::Rebind() {
  ComboSet unbind = bound_ & ~wanted_;
  for (size_t c = 0; c < unbind.size(); ++c) {
    if (unbind.test(c) && watch_->Down(static_cast<BoundCombo>(c))) unbind.reset(c);
  }
  const ComboSet bind = wanted_ & ~bound_;
  if (unbind.none() && bind.none()) return;
  std::string commands = BindingCommands(unbind, tag_, false);
  if (unbind.any() && bind.any()) commands += "; ";
  commands += BindingCommands(bind, tag_, true);
  (void)commands_->Request(SwayRequest::kRunCommand, commands);
  bound_ = (bound_ & ~unbind) | bind;
  watch_->ForgetDown(unbind);
}

void WaylandInput::WatchHotKeys(HotKeys keys) {
  if (keys == watched_) return;
  watched_ = keys;
  wanted_ = CombosOf(keys);
  Rebind();
  // Presses reported before now belong to the keys of before.
  for (size_t combo = 0; combo < kBoundComboCount; ++combo) {
    presses_at_change_[combo] = watch_->Presses(static_cast<BoundCombo>(combo));
    for (size_t key = 0; key < kKeyCount; ++key) {
      presses_seen_[key][combo] = presses_at_change_[combo];
    }
  }
}

}  // namespace dotweaver::platform
