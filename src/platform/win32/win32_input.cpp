#include "platform/win32/win32_input.h"

#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include <optional>
#include <thread>

#include "platform/desktop_errors.h"
#include "platform/shared/age_flag.h"
#include "platform/win32/absolute_coordinates.h"
#include "platform/win32/desktop_scale_win32.h"
#include "platform/win32/dpi_awareness.h"

namespace dotweaver::platform {

namespace {

// The confirmation first polls as fast as the scheduler allows, since the
// desktop usually shows an event within this time, then every millisecond,
// the finest sleep the 1 ms timer gives.
constexpr std::chrono::milliseconds kConfirmSpin{2};
constexpr std::chrono::milliseconds kConfirmPollInterval{1};

// The value in [low, high_exclusive) nearest to `value`; `low` wins when the
// range is empty.
int64_t ClampInto(int64_t value, int64_t low, int64_t high_exclusive) {
  if (value >= high_exclusive) value = high_exclusive - 1;
  if (value < low) value = low;
  return value;
}

// The bounding rectangle of every monitor, in screen coordinates.
struct VirtualScreen {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

VirtualScreen ReadVirtualScreen() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Nothing while the system withholds the cursor (the secure desktop of a
// locked workstation or of an elevation prompt is showing).
std::optional<ScreenPoint> CursorPosition() {
  POINT point{};
  if (!GetCursorPos(&point)) return std::nullopt;
  return ScreenPoint{point.x, point.y};
}

// GetAsyncKeyState reads the physical buttons: with the buttons swapped the
// primary one is the physical right button.
int PrimaryButton() { return GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON; }

DWORD ButtonFlags(int button, bool down) {
  if (button == VK_RBUTTON) return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
  return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
}

bool ButtonIsDown(int button) {
  return (static_cast<uint16_t>(GetAsyncKeyState(button)) & 0x8000) != 0;
}

// Windows sleeps in whole milliseconds and may wake a fraction of one early;
// a pause must not end before its time.
PaceTiming FullPauses() {
  PaceTiming timing;
  timing.sleep_until = [](PaceTiming::Clock::time_point until) {
    for (auto now = PaceTiming::Clock::now(); now < until; now = PaceTiming::Clock::now()) {
      std::this_thread::sleep_for(until - now);
    }
  };
  return timing;
}

Error NoDesktopError() {
  return {ErrorCause::kNoDisplay,
          "Нет доступа к рабочему столу: Windows не даёт этой программе работать с экраном "
          "пользователя (программа запущена как служба, или сеанс заблокирован или отключён)."};
}

}  // namespace

Result<std::unique_ptr<Win32Input>> Win32Input::Open(Win32InputOptions options) {
  MakeProcessDpiAware();
  // Synthetic input reaches the user only on the desktop that takes the
  // user's input; a service's session or a locked workstation gives no
  // access to it.
  HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (desktop == nullptr) return NoDesktopError();
  CloseDesktop(desktop);
  if (GetSystemMetrics(SM_CXSCREEN) <= 0 || GetSystemMetrics(SM_CYSCREEN) <= 0) {
    return NoDesktopError();
  }
  return std::unique_ptr<Win32Input>(new Win32Input(options));
}

Win32Input::Win32Input(Win32InputOptions options)
    : options_(options), desktop_scale_(ScaleFromDpi(PrimaryMonitorDpi())), pace_(FullPauses()) {
  timeBeginPeriod(1);
  if (options_.cache_keys) key_age_ = std::make_unique<AgeFlag>(kKeyStateMaxAge);
}

Win32Input::~Win32Input() {
  if (pressed_button_ != 0) (void)LeftButtonUp();
  key_age_.reset();
  timeEndPeriod(1);
}

Result<> Win32Input::ConfinePointer(const ScreenRect& rect) {
  pace_.ActionStep();
  const std::optional<ScreenPoint> cursor = CursorPosition();
  const int64_t x = cursor ? cursor->x : rect.left;
  const int64_t y = cursor ? cursor->y : rect.top;
  const int64_t target_x = ClampInto(x, rect.left, rect.right);
  const int64_t target_y = ClampInto(y, rect.top, rect.bottom);
  if (cursor && target_x == x && target_y == y) return Ok();

  // Normalised coordinates reach no further than the virtual screen; the
  // clamped point is where Windows would put a farther one.
  const VirtualScreen screen = ReadVirtualScreen();
  const ScreenPoint sent{
      static_cast<int32_t>(ClampInto(target_x, screen.left, int64_t{screen.left} + screen.width)),
      static_cast<int32_t>(ClampInto(target_y, screen.top, int64_t{screen.top} + screen.height))};
  if (!Send(sent, 0) || !Confirm(sent, 0, false)) return PointerNotConfirmedError(sent);
  return Ok();
}

Result<> Win32Input::LeftButtonDown() { return SendButton(true); }

Result<> Win32Input::LeftButtonUp() { return SendButton(false); }

Result<> Win32Input::SendButton(bool down) {
  pace_.ActionStep();
  // A release goes to the button pressed, even if the settings were swapped
  // since.
  const int button = !down && pressed_button_ != 0 ? pressed_button_ : PrimaryButton();
  const std::optional<ScreenPoint> cursor = CursorPosition();
  const bool sent = Send(cursor, ButtonFlags(button, down));
  // What was sent, confirmed or not: the destructor releases after a press
  // even when the press never showed.
  if (sent) pressed_button_ = down ? button : 0;
  if (!sent || !Confirm(cursor, button, down)) return ButtonNotConfirmedError();
  return Ok();
}

bool Win32Input::Send(const std::optional<ScreenPoint>& point, uint32_t button_flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = button_flags;
  if (point) {
    const VirtualScreen screen = ReadVirtualScreen();
    input.mi.dx = NormalisedCoordinate(int64_t{point->x} - screen.left, screen.width);
    input.mi.dy = NormalisedCoordinate(int64_t{point->y} - screen.top, screen.height);
    input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  }
  // Zero when another window's integrity level or the secure desktop blocks
  // synthetic input.
  return SendInput(1, &input, sizeof(input)) == 1;
}

bool Win32Input::Confirm(const std::optional<ScreenPoint>& point, int button, bool down) {
  const auto done = [&] {
    if (point && CursorPosition() != point) return false;
    return button == 0 || ButtonIsDown(button) == down;
  };
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + options_.confirm_timeout;
  for (;;) {
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    if (now - start < kConfirmSpin) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(kConfirmPollInterval);
    }
  }
}

ScreenSize Win32Input::PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ScreenPoint Win32Input::PrimaryScreenOrigin() { return {0, 0}; }

void Win32Input::Pause(int32_t milliseconds) {
  pace_.Pause(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
}

}  // namespace dotweaver::platform
