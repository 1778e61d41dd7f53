#include "platform/fake/recording_input.h"

#include <algorithm>

namespace dotweaver::platform {

namespace {

const char* KeyName(Key key) {
  switch (key) {
    case Key::Escape:
      return "Escape";
    case Key::F2:
      return "F2";
    case Key::Control:
      return "Control";
  }
  return "?";
}

}  // namespace

std::string DescribeCall(const InputCall& call) {
  using std::to_string;
  switch (call.kind) {
    case CallKind::Confine:
      return "confine " + to_string(call.rect.left) + " " + to_string(call.rect.top) + " " +
             to_string(call.rect.right) + " " + to_string(call.rect.bottom);
    case CallKind::ButtonDown:
      return "down " + to_string(call.x) + " " + to_string(call.y);
    case CallKind::ButtonUp:
      return "up " + to_string(call.x) + " " + to_string(call.y);
    case CallKind::ScreenSize:
      return "screen";
    case CallKind::Pause:
      return "pause " + to_string(call.ms);
    case CallKind::KeyQuery:
      return std::string("key ") + KeyName(call.key);
  }
  return "?";
}

InputCall& RecordingInput::Record(CallKind kind) {
  InputCall& call = calls_.emplace_back();
  call.kind = kind;
  call.time_ms = now_ms_;
  return call;
}

void RecordingInput::Notify() {
  // A copy: the hook's own calls may move the recorded ones.
  if (on_call_) on_call_(InputCall(calls_.back()));
}

std::optional<Error> RecordingInput::Refusal(const InputCall& call) const {
  if (refuse_ && refuse_(call)) return refusal_;
  return std::nullopt;
}

void RecordingInput::Refuse(std::function<bool(const InputCall&)> when, Error error) {
  refuse_ = std::move(when);
  refusal_ = std::move(error);
}

Result<> RecordingInput::ConfinePointer(const ScreenRect& rect) {
  InputCall& call = Record(CallKind::Confine);
  call.rect = rect;
  std::optional<Error> refused = Refusal(call);
  if (!refused) {
    // Like a desktop confinement, a pointer outside the rectangle is moved to
    // its nearest pixel inside; an empty rectangle moves nothing.
    if (rect.right > rect.left) pointer_.x = std::clamp(pointer_.x, rect.left, rect.right - 1);
    if (rect.bottom > rect.top) pointer_.y = std::clamp(pointer_.y, rect.top, rect.bottom - 1);
  }
  Notify();
  if (refused) return *refused;
  return Ok();
}

Result<> RecordingInput::LeftButtonDown() { return Button(CallKind::ButtonDown, true); }

Result<> RecordingInput::LeftButtonUp() { return Button(CallKind::ButtonUp, false); }

Result<> RecordingInput::Button(CallKind kind, bool down) {
  InputCall& call = Record(kind);
  call.x = pointer_.x;
  call.y = pointer_.y;
  std::optional<Error> refused = Refusal(call);
  if (!refused) button_down_ = down;
  Notify();
  if (refused) return *refused;
  return Ok();
}

ScreenPoint RecordingInput::PrimaryScreenOrigin() { return origin_; }

ScreenSize RecordingInput::PrimaryScreenSize() {
  Record(CallKind::ScreenSize).size = screen_;
  Notify();
  return screen_;
}

void RecordingInput::Pause(int32_t milliseconds) {
  Record(CallKind::Pause).ms = milliseconds;
  now_ms_ += milliseconds;
  Notify();
}

bool RecordingInput::IsKeyHeld(Key key) {
  if (key == Key::Escape) ++polls_;
  bool held = false;
  for (const auto& [from, until] : held_spans_[static_cast<size_t>(key)]) {
    if (polls_ >= from && polls_ < until) held = true;
  }
  if (record_key_queries_) {
    InputCall& call = Record(CallKind::KeyQuery);
    call.key = key;
    call.held = held;
    Notify();
  }
  return held;
}

void RecordingInput::HoldKey(Key key, int64_t from_poll, int64_t until_poll) {
  held_spans_[static_cast<size_t>(key)].emplace_back(from_poll, until_poll);
}

}  // namespace dotweaver::platform
