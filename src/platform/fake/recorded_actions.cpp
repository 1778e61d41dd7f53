#include "platform/fake/recorded_actions.h"

namespace dotweaver::platform {

namespace {

// Walks the calls other than key queries.
class CallCursor {
 public:
  explicit CallCursor(const std::vector<InputCall>& calls) : calls_(calls) { Skip(); }

  bool done() const { return next_ == calls_.size(); }

  // The next call if it has this kind; advances past it.
  const InputCall* Take(CallKind kind) {
    if (done() || calls_[next_].kind != kind) return nullptr;
    const InputCall* call = &calls_[next_++];
    Skip();
    return call;
  }

 private:
  void Skip() {
    while (next_ < calls_.size() && calls_[next_].kind == CallKind::KeyQuery) ++next_;
  }

  const std::vector<InputCall>& calls_;
  size_t next_ = 0;
};

// One past `v` as the pointer actions compute it: a 32-bit sum that wraps.
int32_t Next(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

bool IsPin(const InputCall* call) {
  return call && call->rect.right == Next(call->rect.left) &&
         call->rect.bottom == Next(call->rect.top);
}

// The release that ends every action: the screen size asked, then the whole
// screen confined, then the pause of the pace.
bool TakeRelease(CallCursor& cursor, int32_t pause_ms) {
  const InputCall* size = cursor.Take(CallKind::ScreenSize);
  if (!size) return false;
  const InputCall* confine = cursor.Take(CallKind::Confine);
  if (!confine || confine->rect != ScreenRect{0, 0, size->size.width, size->size.height}) {
    return false;
  }
  const InputCall* pause = cursor.Take(CallKind::Pause);
  return pause && pause->ms == pause_ms;
}

}  // namespace

std::optional<std::vector<RecordedAction>> RecognizeActions(const std::vector<InputCall>& calls,
                                                            int32_t pause_ms, bool skip_waits) {
  std::vector<RecordedAction> actions;
  CallCursor cursor(calls);
  while (!cursor.done()) {
    if (skip_waits && cursor.Take(CallKind::Pause)) continue;
    const InputCall* pin = cursor.Take(CallKind::Confine);
    if (!IsPin(pin) || !cursor.Take(CallKind::ButtonDown)) return std::nullopt;
    RecordedAction action{RecordedAction::Kind::Click, pin->rect.left, pin->rect.top,
                          pin->rect.top};
    if (const InputCall* second = cursor.Take(CallKind::Confine)) {
      if (!IsPin(second) || second->rect.left != action.x) return std::nullopt;
      action.kind = RecordedAction::Kind::Drag;
      action.y2 = second->rect.top;
    }
    if (!cursor.Take(CallKind::ButtonUp) || !TakeRelease(cursor, pause_ms)) return std::nullopt;
    actions.push_back(action);
  }
  return actions;
}

std::string FormatAction(const RecordedAction& action) {
  using std::to_string;
  if (action.kind == RecordedAction::Kind::Click) {
    return "click " + to_string(action.x) + " " + to_string(action.y);
  }
  return "drag " + to_string(action.x) + " " + to_string(action.y) + " " + to_string(action.y2);
}

}  // namespace dotweaver::platform
