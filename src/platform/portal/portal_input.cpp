#include "platform/portal/portal_input.h"

#include <algorithm>
#include <utility>

#include "platform/desktop_errors.h"
#include "platform/portal/portal_errors.h"

namespace dotweaver::platform {

namespace {

int32_t ClampInto(int64_t value, int64_t low, int64_t high_exclusive) {
  return static_cast<int32_t>(std::max(low, std::min(value, high_exclusive - 1)));
}

}  // namespace

Result<std::unique_ptr<PortalInput>> PortalInput::Open(const PortalWaits& waits) {
  Result<std::shared_ptr<PortalDesktop>> desktop = PortalDesktop::Shared(waits);
  if (!desktop) return desktop.error();
  return std::unique_ptr<PortalInput>(new PortalInput(std::move(desktop).value()));
}

PortalInput::PortalInput(std::shared_ptr<PortalDesktop> desktop) : desktop_(std::move(desktop)) {}

PortalInput::~PortalInput() {
  if (button_down_) (void)LeftButtonUp();
}

ScreenSize PortalInput::PrimaryScreenSize() { return desktop_->monitor().size; }

ScreenPoint PortalInput::PrimaryScreenOrigin() { return desktop_->monitor().position; }

bool PortalInput::EnsureLive() {
  if (desktop_->Live()) return true;
  if (reopen_tried_) return false;
  reopen_tried_ = true;
  if (!desktop_->Reopen()) return false;
  moved_before_ = false;
  last_sent_.reset();
  return true;
}

Result<> PortalInput::Move(ScreenPoint point) {
  const auto send = [&](int32_t x) {
    return desktop_->session().MovePointer(static_cast<double>(x), static_cast<double>(point.y));
  };
  // The first motion goes twice, a pixel apart, so that the surface beneath
  // has seen the pointer arrive before a press follows.
  bool moved = true;
  if (!moved_before_) {
    const int32_t beside = point.x + 1 < desktop_->monitor().size.width ? point.x + 1 : point.x - 1;
    moved = send(beside);
    moved_before_ = moved;
  }
  moved = moved && send(point.x);
  if (!moved) {
    last_sent_.reset();
    if (!desktop_->Live()) return SessionClosedError(ErrorCause::kPointerNotConfirmed);
    return PointerNotConfirmedError(point);
  }
  last_sent_ = point;
  hand_.Sent(point, HandWatch::Clock::now());
  return Ok();
}

Result<> PortalInput::ConfinePointer(const ScreenRect& rect) {
  pace_.ActionStep();
  if (!EnsureLive()) return SessionClosedError(ErrorCause::kPointerNotConfirmed);
  const ScreenSize size = desktop_->monitor().size;
  const bool single_pixel =
      int64_t{rect.right} - rect.left == 1 && int64_t{rect.bottom} - rect.top == 1;
  ScreenPoint target{rect.left, rect.top};
  if (!single_pixel) {
    if (!last_sent_) return Ok();
    target = {ClampInto(last_sent_->x, rect.left, rect.right),
              ClampInto(last_sent_->y, rect.top, rect.bottom)};
    if (target == *last_sent_) return Ok();
  }
  // The pixel of the shared monitor the pointer lands on.
  return Move({ClampInto(target.x, 0, size.width), ClampInto(target.y, 0, size.height)});
}

Result<> PortalInput::LeftButtonDown() {
  pace_.ActionStep();
  button_down_ = true;
  if (!EnsureLive() || !desktop_->session().LeftButton(true)) {
    if (!desktop_->Live()) return SessionClosedError(ErrorCause::kButtonNotConfirmed);
    return ButtonNotConfirmedError();
  }
  return Ok();
}

Result<> PortalInput::LeftButtonUp() {
  pace_.ActionStep();
  button_down_ = false;
  if (!desktop_->Live() || !desktop_->session().LeftButton(false)) {
    if (!desktop_->Live()) return SessionClosedError(ErrorCause::kButtonNotConfirmed);
    return ButtonNotConfirmedError();
  }
  return Ok();
}

void PortalInput::Pause(int32_t milliseconds) {
  pace_.Pause(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
}

bool PortalInput::IsKeyHeld(Key key) {
  if (key != Key::F2 || watched_ != HotKeys::kPass) return false;
  return hand_.Moved(desktop_->frames().Cursor(), HandWatch::Clock::now());
}

void PortalInput::WatchHotKeys(HotKeys keys) {
  if (keys == HotKeys::kPass && watched_ != HotKeys::kPass) {
    reopen_tried_ = false;
    hand_.Arm(desktop_->frames().Cursor(), HandWatch::Clock::now());
  }
  if (keys != HotKeys::kPass) hand_.Disarm();
  watched_ = keys;
}

}  // namespace dotweaver::platform
