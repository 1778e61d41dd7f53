#include "app/win32/overlay_window.h"

namespace dotweaver::app {
namespace {

constexpr wchar_t kClassName[] = L"DotweaverOverlay";

void RegisterClassOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
}

}  // namespace

OverlayWindow::OverlayWindow(platform::InputBackend& input, ScreenPoint start,
                             const wchar_t* caption, int width, int height, DWORD extended_style)
    : input_(input), drag_(start) {
  RegisterClassOnce(&Procedure);
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | extended_style, kClassName, caption,
                            WS_POPUP, origin.x + start.x, origin.y + start.y, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

OverlayWindow::~OverlayWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool OverlayWindow::IsShown() const { return IsWindowVisible(window_) != FALSE; }

ScreenPoint OverlayWindow::Pointer() {
  POINT pointer{};
  GetCursorPos(&pointer);
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  return {pointer.x - origin.x, pointer.y - origin.y};
}

void OverlayWindow::Place() {
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  SetWindowPos(window_, nullptr, origin.x + drag_.left(), origin.y + drag_.top(), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ScreenPoint OverlayWindow::ScreenPosition() {
  if (!IsShown()) return drag_.position();
  POINT client{0, 0};
  if (!ClientToScreen(window_, &client)) return drag_.position();
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  return {client.x - origin.x, client.y - origin.y};
}

void OverlayWindow::KeepScreenPosition() { drag_.set_position(ScreenPosition()); }

void OverlayWindow::Show() {
  if (!IsShown()) Place();
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void OverlayWindow::KeepOnTop() {
  if (!IsShown()) return;
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OverlayWindow::Hide() { ShowWindow(window_, SW_HIDE); }

void OverlayWindow::FormMouseDown() {
  // The window may have been moved since it was placed: the drag starts from
  // where it really stands.
  KeepScreenPosition();
  drag_.Press(Pointer());
  SetCapture(window_);
}

void OverlayWindow::FormMouseMove() {
  drag_.Move([this] { return Pointer(); }, [this] { Place(); });
}

void OverlayWindow::FormMouseUp() {
  drag_.Release();
  if (GetCapture() == window_) ReleaseCapture();
}

LRESULT CALLBACK OverlayWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<OverlayWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<OverlayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT OverlayWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      FormMouseDown();
      return 0;
    case WM_MOUSEMOVE:
      FormMouseMove();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      FormMouseUp();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the pointer (a menu, a dialog): no release will
      // come here, so the drag ends now.
      if (reinterpret_cast<HWND>(lparam) != window_) drag_.Release();
      return 0;
    case WM_MOUSEACTIVATE:
      // Dragging an overlay leaves the keyboard focus where it was.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Paint covers the whole client area.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace dotweaver::app
