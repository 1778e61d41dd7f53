#include "test_window.h"

#include <windowsx.h>

#include <thread>

namespace dotweaver::platform {

namespace {

constexpr wchar_t kClassName[] = L"DotweaverTestWindow";

void RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
}

std::string At(LPARAM lparam) {
  return std::to_string(GET_X_LPARAM(lparam)) + "," + std::to_string(GET_Y_LPARAM(lparam));
}

}  // namespace

TestWindow::TestWindow(int x, int y, int width, int height, TestPicture picture)
    : picture_(std::move(picture)) {
  RegisterClassOnce();
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, x, y,
                            width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
  // The window system maps and paints asynchronously; a moment of pumping
  // lets it settle before the test reads or clicks it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  shown_ = IsWindowVisible(window_) != FALSE;
  events_.clear();
}

TestWindow::~TestWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  Pump();
}

void TestWindow::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::vector<std::string> TestWindow::Events() {
  Pump();
  std::vector<std::string> events;
  events.swap(events_);
  return events;
}

std::vector<std::string> TestWindow::EventsUntilRelease(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const auto released = [this] {
    for (const std::string& event : events_) {
      if (event.starts_with("release")) return true;
    }
    return false;
  };
  for (Pump(); !released() && std::chrono::steady_clock::now() < deadline; Pump()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Events();
}

void TestWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (int y = 0; y < picture_.height; ++y) {
    for (int x = 0; x < picture_.width; ++x) {
      SetPixelV(dc, x, y, picture_.pixels[static_cast<size_t>(y) * picture_.width + x]);
    }
  }
  EndPaint(window_, &paint);
}

LRESULT CALLBACK TestWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEMOVE:
      self->events_.push_back("motion " + At(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      self->events_.push_back("press " + At(lparam));
      return 0;
    case WM_LBUTTONUP:
      self->events_.push_back("release " + At(lparam));
      return 0;
    case WM_RBUTTONDOWN:
      self->events_.push_back("right press " + At(lparam));
      return 0;
    case WM_RBUTTONUP:
      self->events_.push_back("right release " + At(lparam));
      return 0;
    case WM_MOUSEACTIVATE:
      // The first click on the window is a click like any other.
      return MA_NOACTIVATE;
    case WM_PAINT:
      self->Paint();
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace dotweaver::platform
