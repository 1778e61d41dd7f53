#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input_backend.h"

namespace dotweaver::platform {

enum class CallKind { Confine, ButtonDown, ButtonUp, ScreenSize, Pause, KeyQuery };

// One call made on a RecordingInput. Only the fields of its kind are set.
struct InputCall {
  CallKind kind = CallKind::Confine;
  ScreenRect rect;        // Confine: the rectangle asked for
  ScreenSize size;        // ScreenSize: the size answered
  int32_t ms = 0;         // Pause
  Key key = Key::Escape;  // KeyQuery
  bool held = false;      // KeyQuery: the answer
  int32_t x = 0;          // ButtonDown, ButtonUp: pointer position at the event
  int32_t y = 0;
  int64_t time_ms = 0;  // virtual time when the call was made
  friend bool operator==(const InputCall&, const InputCall&) = default;
};

// A short text for a call, for test expectations and failure messages:
// "confine L T R B", "down X Y", "up X Y", "screen", "pause MS", "key Escape".
std::string DescribeCall(const InputCall& call);

struct PointerPosition {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

// An input backend that drives nothing: it records every call in order, keeps
// a virtual clock that only Pause advances (it never sleeps), models the
// pointer and the left button, and answers key queries from a script.
//
// Key scripts count polls: each IsKeyHeld(Key::Escape) query begins the next
// poll, numbered from 1, because a hot-key poll always asks Escape first. A
// query made before the first Escape query belongs to poll 0.
class RecordingInput final : public InputBackend {
 public:
  static constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

  Result<> ConfinePointer(const ScreenRect& rect) override;
  Result<> LeftButtonDown() override;
  Result<> LeftButtonUp() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenPoint PrimaryScreenOrigin() override;
  int32_t DesktopScaleThousandths() override { return desktop_scale_; }
  void Pause(int32_t milliseconds) override;
  bool IsKeyHeld(Key key) override;
  void WatchHotKeys(HotKeys keys) override {
    hot_keys_.push_back({keys, static_cast<int64_t>(calls_.size())});
  }

  // Holds `key` during the polls numbered [from_poll, until_poll). Several
  // spans of one key add up.
  void HoldKey(Key key, int64_t from_poll, int64_t until_poll = kForever);
  void HoldKeyAlways(Key key) { HoldKey(key, 0); }

  // Key queries are polled once per pixel in every presence test; a plan of a
  // full-size picture turns their recording off (they are still answered and
  // counted as polls).
  void set_record_key_queries(bool record) { record_key_queries_ = record; }
  void set_primary_screen_size(ScreenSize size) { screen_ = size; }
  void set_pointer(PointerPosition position) { pointer_ = position; }
  void set_primary_screen_origin(ScreenPoint origin) { origin_ = origin; }
  void set_desktop_scale_thousandths(int32_t thousandths) { desktop_scale_ = thousandths; }
  // From now on, every confinement or button call for which `when` is true is
  // recorded but not confirmed: it fails with `error` and changes nothing, as
  // when the desktop keeps the pointer off a point or the user holds the
  // button.
  void Refuse(std::function<bool(const InputCall&)> when, Error error);
  // Runs `hook` with each call once it is recorded and has taken effect, just
  // before the call returns (null: none). A hook may make calls itself, as a
  // window system serving events in the middle of an action does.
  void set_on_call(std::function<void(const InputCall&)> hook) { on_call_ = std::move(hook); }

  const std::vector<InputCall>& calls() const { return calls_; }
  // Each WatchHotKeys in order, with the number of calls recorded before it.
  struct HotKeysChange {
    HotKeys keys = HotKeys::kNone;
    int64_t after_calls = 0;
    friend bool operator==(const HotKeysChange&, const HotKeysChange&) = default;
  };
  const std::vector<HotKeysChange>& hot_keys_changes() const { return hot_keys_; }
  void clear_calls() { calls_.clear(); }
  int64_t polls() const { return polls_; }
  int64_t now_ms() const { return now_ms_; }
  // The primary screen's size, without recording a call.
  ScreenSize primary_screen_size() const { return screen_; }
  PointerPosition pointer() const { return pointer_; }
  bool button_down() const { return button_down_; }

 private:
  InputCall& Record(CallKind kind);
  void Notify();
  Result<> Button(CallKind kind, bool down);
  std::optional<Error> Refusal(const InputCall& call) const;

  std::vector<InputCall> calls_;
  int32_t desktop_scale_ = kUnscaledThousandths;
  std::vector<HotKeysChange> hot_keys_;
  std::array<std::vector<std::pair<int64_t, int64_t>>, 3> held_spans_;
  bool record_key_queries_ = true;
  int64_t polls_ = 0;
  int64_t now_ms_ = 0;
  ScreenSize screen_{1920, 1080};
  PointerPosition pointer_;
  bool button_down_ = false;
  ScreenPoint origin_;
  std::function<bool(const InputCall&)> refuse_;
  Error refusal_{};
  std::function<void(const InputCall&)> on_call_;
};

}  // namespace dotweaver::platform
