#include "consent_dialog.h"

#include <cstdlib>
#include <thread>

namespace dotweaver::platform::testing {

namespace {

// Measured on xdg-desktop-portal-gnome 43 with its default theme.
constexpr ScreenPoint kSwitchFromShare{-22, 200};
constexpr ScreenPoint kSwitchTrackFromShare{-32, 200};  // blue once the switch is on
constexpr ScreenPoint kCancelFromShare{-423, 0};
constexpr int kLeastButtonPixels = 1500;

bool IsAccentBlue(ScreenColour c) {
  return std::abs(c.r - 60) < 20 && std::abs(c.g - 136) < 16 && std::abs(c.b - 229) < 14;
}

ScreenPoint Offset(ScreenPoint p, ScreenPoint by) { return {p.x + by.x, p.y + by.y}; }

}  // namespace

std::optional<ScreenPoint> ConsentDialog::FindShareButton() {
  std::optional<ScreenPoint> centre;
  user_.screen().WithLatest(std::chrono::milliseconds(100), [&](const StreamFrame& frame) {
    int64_t sum_x = 0, sum_y = 0, count = 0;
    // The button stands in the dialog's header, in the upper part of the screen.
    for (uint32_t y = 0; y < frame.height * 3 / 5; ++y) {
      for (uint32_t x = 0; x < frame.width; ++x) {
        if (!IsAccentBlue(frame.At(x, y))) continue;
        sum_x += x;
        sum_y += y;
        ++count;
      }
    }
    if (count >= kLeastButtonPixels) {
      centre =
          ScreenPoint{static_cast<int32_t>(sum_x / count), static_cast<int32_t>(sum_y / count)};
    }
  });
  return centre;
}

bool ConsentDialog::SwitchIsOn(ScreenPoint share) {
  bool on = false;
  const ScreenPoint track = Offset(share, kSwitchTrackFromShare);
  user_.screen().WithLatest(std::chrono::milliseconds(100), [&](const StreamFrame& frame) {
    if (track.x >= 0 && track.y >= 0 && static_cast<uint32_t>(track.x) < frame.width &&
        static_cast<uint32_t>(track.y) < frame.height) {
      on = IsAccentBlue(frame.At(static_cast<uint32_t>(track.x), static_cast<uint32_t>(track.y)));
    }
  });
  return on;
}

void ConsentDialog::Click(ScreenPoint point) {
  // A person's hand comes to rest on the control before pressing it.
  user_.MoveTo(point.x, point.y);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  user_.Button(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  user_.Button(false);
}

bool ConsentDialog::Answer(bool allow, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::optional<ScreenPoint> share;
  while (!(share = FindShareButton())) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The dialog's first frames may still be settling.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  share = FindShareButton();
  if (!share) return false;
  if (!allow) {
    Click(Offset(*share, kCancelFromShare));
    return true;
  }
  for (int attempt = 0; attempt < 5 && !SwitchIsOn(*share); ++attempt) {
    Click(Offset(*share, kSwitchFromShare));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the switch slides over
  }
  if (!SwitchIsOn(*share)) return false;
  Click(*share);
  return true;
}

}  // namespace dotweaver::platform::testing
