#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/input_backend.h"

namespace dotweaver::testing {

// An input backend that records the pointer actions, answers the key-held
// test from a set the test controls, and never waits.
class ScriptedInput : public platform::InputBackend {
 public:
  struct Action {
    enum Kind { kConfine, kDown, kUp } kind;
    platform::ScreenRect rect;  // kConfine only
  };

  Result<> ConfinePointer(const platform::ScreenRect& rect) override {
    actions.push_back({Action::kConfine, rect});
    if (on_action) on_action();
    return Ok();
  }
  Result<> LeftButtonDown() override {
    actions.push_back({Action::kDown, {}});
    if (on_action) on_action();
    return Ok();
  }
  Result<> LeftButtonUp() override {
    actions.push_back({Action::kUp, {}});
    if (on_action) on_action();
    return Ok();
  }
  platform::ScreenSize PrimaryScreenSize() override { return {1280, 1024}; }
  platform::ScreenPoint PrimaryScreenOrigin() override { return {0, 0}; }
  void Pause(int32_t) override {}
  bool IsKeyHeld(platform::Key key) override {
    key_queries.push_back(key);
    return held.count(key) != 0;
  }

  // Number of left-button presses so far: a click or a drag each make one.
  int Presses() const {
    int n = 0;
    for (const Action& a : actions) n += a.kind == Action::kDown;
    return n;
  }

  std::set<platform::Key> held;
  std::vector<Action> actions;
  std::vector<platform::Key> key_queries;
  // Runs after every pointer action has been recorded.
  std::function<void()> on_action;
};

}  // namespace dotweaver::testing
