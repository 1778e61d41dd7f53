#include "app/win32/form1.h"

// After windows.h, which it needs.
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "app/win32/clipboard_picture.h"
#include "app/win32/form2.h"
#include "app/win32/form3.h"
#include "app/win32/message_boxes.h"
#include "app/win32/open_dialog.h"
#include "app/win32/run_menu.h"
#include "app/win32/standard_streams.h"
#include "app/win32/wide_text.h"
#include "app/win32/window_font.h"
#include "app/win32/window_frame.h"
#include "core/front_end/main_run_choices.h"
#include "core/front_end/overlay_hiding.h"
#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {
namespace {

constexpr wchar_t kClassName[] = L"DotweaverMainWindow";
// Title bar with the system menu and its close button only; no minimize, no
// maximize, no sizing frame; above other applications' windows.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = WS_EX_TOPMOST;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kFirstControlId = 100;
// Posted to load a dropped file once the drop has returned.
constexpr UINT kLoadDropped = WM_APP + 1;

bool keep_overlays_on_screen_for_testing = false;

// An overlay as a pass hides it.
class Win32HidingOverlay : public HidingOverlay {
 public:
  explicit Win32HidingOverlay(OverlayWindow& window, TForm3* repaint = nullptr)
      : window_(window), repaint_(repaint) {}
  bool IsShown() override { return window_.IsShown(); }
  void KeepScreenPosition() override { window_.KeepScreenPosition(); }
  void ShowAgain() override {
    window_.Show();
    if (repaint_ != nullptr) repaint_->Repaint();
  }

 private:
  OverlayWindow& window_;
  TForm3* repaint_;
};

void RegisterClassOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// `window`'s rectangle in its parent's client coordinates.
RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// The dots per inch at which the system draws what `scale` shows.
UINT DpiAt(DisplayScale scale) {
  return static_cast<UINT>(
      MulDiv(USER_DEFAULT_SCREEN_DPI, scale.thousandths(), DisplayScale::kOne));
}

}  // namespace

TForm1::TForm1(platform::InputBackend& input, platform::ScreenReader* screen,
               const RunChoiceOverrides& overrides, std::wstring settings_key)
    : input_(input),
      screen_(screen),
      overrides_(overrides),
      settings_key_(std::move(settings_key)),
      desktop_scale_(DesktopScaleOf(input)) {
  RegisterClassOnce(&Procedure);
  const FrameSize frame = WindowFrameAt(kStyle, kExtendedStyle, DpiAt(desktop_scale_));
  outer_width_ = layout::ScaledLength(desktop_scale_, layout::kMainClientWidth) + frame.width;
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  const ScreenPoint position = layout::ScaledPoint(desktop_scale_, layout::kMainWindowPosition);
  const std::wstring title = ToWide(layout::kMainWindowTitle);
  window_ =
      CreateWindowExW(kExtendedStyle, kClassName, title.c_str(), kStyle, origin.x + position.x,
                      origin.y + position.y, outer_width_, OuterHeightAt(layout::kMainStartHeight),
                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  font_ = CreateWindowFont(desktop_scale_);
  CreateControls();
  DragAcceptFiles(window_, TRUE);
  SetTimer(window_, kTimerId, MainController::kTickIntervalMs, nullptr);
  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  DeleteObject(font_);
}

void TForm1::KeepOverlaysOnScreenForTesting(bool keep) {
  keep_overlays_on_screen_for_testing = keep;
}

void TForm1::CreateControls() {
  for (size_t i = 0; i < layout::kMainControls.size(); ++i) {
    const layout::ControlSpec& design = layout::kMainControls[i];
    const bool button = design.kind == layout::ControlKind::kButton;
    DWORD style = WS_CHILD | WS_VISIBLE;
    style |= button ? (BS_PUSHBUTTON | WS_TABSTOP) : (SS_LEFT | SS_NOPREFIX);
    if (!design.starts_enabled) style |= WS_DISABLED;
    const std::wstring text = ToWide(design.text);
    const layout::ClientRect rect = layout::ScaledRect(desktop_scale_, design.rect);
    HWND control = CreateWindowExW(
        0, button ? L"BUTTON" : L"STATIC", text.c_str(), style, rect.left, rect.top, rect.width,
        rect.height, window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstControlId + i)),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    controls_[i] = control;
    if (!button && !design.text.empty()) FitLabel(control);
  }
  // Tab moves through the children in their z-order: the buttons go in the
  // layout's tab order, first at the top.
  std::vector<std::pair<int32_t, HWND>> tab_stops;
  for (size_t i = 0; i < layout::kMainControls.size(); ++i) {
    const int32_t order = layout::kMainControls[i].tab_order;
    if (order != layout::kNoTabStop) tab_stops.emplace_back(order, controls_[i]);
  }
  std::sort(tab_stops.begin(), tab_stops.end());
  HWND after = HWND_TOP;
  for (const auto& [order, control] : tab_stops) {
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control;
  }
}

HWND TForm1::control(std::string_view name) const {
  for (size_t i = 0; i < layout::kMainControls.size(); ++i) {
    if (layout::kMainControls[i].name == name) return controls_[i];
  }
  return nullptr;
}

void TForm1::FitLabel(HWND label) {
  const std::wstring text = WindowText(label);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::SetOverlays(TForm2* form2, TForm3* form3) {
  form2_ = form2;
  form3_ = form3;
  ScaleOverlays();
}

void TForm1::ScaleOverlays() {
  const DisplayScale scale = controller_->pass_options().scale;
  if (form2_ != nullptr) form2_->SetScale(scale);
  if (form3_ != nullptr) form3_->SetScale(scale, EditorOf(controller_->model()).brush);
}

void TForm1::FormCreate() {
  // The controller owns the two pictures.
  controller_ = std::make_unique<MainController>(*this, *this, input_);
  choices_ = StartingRunChoices(ReadRegistryRunChoices(settings_key_), overrides_);
  ApplyRunChoices(*controller_, choices_, screen_);
  SetOuterHeight(layout::kMainStartHeight);
}

void TForm1::FormDestroy() {
  KillTimer(window_, kTimerId);
  controller_.reset();
}

template <typename Handler>
void TForm1::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown exception");
  }
}

void TForm1::Button2Click() {
  Guarded([this] { controller_->LoadPicture(); });
}
void TForm1::Button1Click() {
  Guarded([this] { controller_->StartDrawing(); });
}
void TForm1::Button3Click() {
  Guarded([this] { controller_->ShowOverlays(); });
}
void TForm1::Timer1Timer() {
  // An open menu holds the pointer: a pass begun under it would click the
  // menu, and an overlay raised would cover it.
  if (run_menu_open_) return;
  Guarded([this] { controller_->Tick(); });
}

void TForm1::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
}

bool TForm1::PreTranslate(MSG& message) {
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  const bool key_down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool key_up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (key_down || key_up) {
    const bool menu_key =
        message.wParam == VK_APPS || (message.wParam == VK_F10 && KeyDown(VK_SHIFT));
    if (menu_key) {
      // The menu opens on the press; the release, which the system would
      // also take for a menu request, is dropped.
      if (key_down) ShowRunMenu(KeyboardMenuPoint());
      return true;
    }
    if (key_down && message.wParam == 'V' && KeyDown(VK_CONTROL)) {
      PasteFromClipboard();
      return true;
    }
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

POINT TForm1::KeyboardMenuPoint() const {
  HWND focus = GetFocus();
  HWND at = focus != nullptr && IsChild(window_, focus) ? focus : window_;
  RECT rect{};
  GetClientRect(at, &rect);
  POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(at, &centre);
  return centre;
}

void TForm1::ShowRunMenu(POINT at) {
  run_menu_open_ = true;
  const std::optional<std::string> chosen =
      TrackRunMenu(window_, at, RunMenuItems(choices_, controller_->CanResume()));
  run_menu_open_ = false;
  if (chosen) ChooseRunItem(*chosen);
}

void TForm1::ChooseRunItem(const std::string& id) {
  dotweaver::ChooseRunItem(
      id, choices_, *controller_, screen_,
      [this](const StoredChoices& changed) { WriteRegistryRunChoices(settings_key_, changed); });
  ScaleOverlays();
}

void TForm1::PasteFromClipboard() {
  ClipboardPicture found = ReadClipboardPicture(window_);
  Guarded([this, &found] {
    if (found.file) {
      controller_->LoadPictureFrom(*found.file);
    } else {
      controller_->PastePicture(found.encoded);
    }
  });
}

void TForm1::KeepOverlaysOnTop() {
  // Raised above one of our own dialogs or boxes, they would cover it.
  if (dialogs_open_ > 0) return;
  if (form2_ != nullptr) form2_->KeepOnTop();
  if (form3_ != nullptr) form3_->KeepOnTop();
}

std::optional<std::filesystem::path> TForm1::AskPictureFile(
    const std::filesystem::path& last_file) {
  ++dialogs_open_;
  std::optional<std::filesystem::path> chosen = AskOpenFile(window_, last_file);
  --dialogs_open_;
  return chosen;
}

void TForm1::SetFileLabel(const std::string& text) {
  HWND label = control("Label3");
  SetWindowTextW(label, ToWide(text).c_str());
  FitLabel(label);
}

void TForm1::EnableStart() { EnableWindow(control("Button1"), TRUE); }

void TForm1::SetLoadedHeight() { SetOuterHeight(layout::kMainLoadedHeight); }

int TForm1::OuterHeightAt(int height) const {
  const FrameSize design = WindowFrameAt(kStyle, kExtendedStyle, USER_DEFAULT_SCREEN_DPI);
  const FrameSize frame = WindowFrameAt(kStyle, kExtendedStyle, DpiAt(desktop_scale_));
  return layout::ScaledLength(desktop_scale_, height - design.height) + frame.height;
}

void TForm1::SetOuterHeight(int height) {
  outer_height_ = height;
  SetWindowPos(window_, nullptr, 0, 0, outer_width_, OuterHeightAt(height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::ShowOverlays() {
  form2_->Show();
  form3_->Show();
  form3_->Repaint();
}

std::optional<std::filesystem::path> TForm1::AskEditorFile(EditorFileDialog dialog) {
  ++dialogs_open_;
  std::optional<std::filesystem::path> chosen =
      dialog == EditorFileDialog::kOpen ? AskOpenEditorFile(window_) : AskSaveEditorFile(window_);
  --dialogs_open_;
  return chosen;
}

void TForm1::ShowInformation(const std::string& text) {
  ++dialogs_open_;
  app::ShowInformation(window_, text);
  --dialogs_open_;
}

bool TForm1::AskYesNo(const std::string& question) {
  ++dialogs_open_;
  const bool yes = AskQuestion(window_, question);
  --dialogs_open_;
  return yes;
}

void TForm1::PreviewChanged() {
  ScaleOverlays();
  if (form3_ != nullptr && form3_->IsShown()) form3_->Repaint();
}

void TForm1::ReportError(const std::string& message) {
  ++dialogs_open_;
  ShowErrorReport(window_, message);
  --dialogs_open_;
}

void TForm1::ShowPassOutcome(const std::string& text) {
  // Also one line on standard output, for a script that started the program.
  WriteStandard(StandardStream::kOutput, text + "\n", false);
  HWND label = control("Label4");
  const std::wstring wide = ToWide(text);
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  if (layout::PassOutcomeFitsLabel(layout::UnscaledLength(desktop_scale_, size.cx))) {
    ShowProgress(text);
    return;
  }
  ShowInformation(text);
}

ScreenPoint TForm1::PictureWindowPosition() { return form3_->ScreenPosition(); }

ScreenPoint TForm1::CrosshairWindowPosition() { return form2_->ScreenPosition(); }

Result<> TForm1::HideOverlays() {
  Win32HidingOverlay crosshair(*form2_);
  Win32HidingOverlay picture(*form3_, form3_);
  return HideOverlaysOrRestore(crosshair, picture, [this] { return HideOverlaysFromScreen(); });
}

bool TForm1::HideOverlaysFromScreen() {
  // The points each shown overlay covers: its corners and centre.
  struct Probe {
    HWND window;
    POINT point;
  };
  std::vector<Probe> probes;
  for (OverlayWindow* overlay :
       {static_cast<OverlayWindow*>(form2_), static_cast<OverlayWindow*>(form3_)}) {
    RECT rect{};
    if (!overlay->IsShown() || !GetWindowRect(overlay->handle(), &rect)) continue;
    if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
    for (POINT point : {POINT{rect.left, rect.top}, POINT{rect.right - 1, rect.bottom - 1},
                        POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}}) {
      probes.push_back({overlay->handle(), point});
    }
  }
  form2_->Hide();
  form3_->Hide();
  const auto gone = [&] {
    if (keep_overlays_on_screen_for_testing) return false;
    if (form2_->IsShown() || form3_->IsShown()) return false;
    for (const Probe& probe : probes) {
      HWND found = WindowFromPoint(probe.point);
      if (found != nullptr && GetAncestor(found, GA_ROOT) == probe.window) return false;
    }
    return true;
  };
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(layout::kOverlayHideLimitMs);
  while (!gone()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::optional<ScreenRect> TForm1::MainWindowRect() {
  RECT outer{};
  if (!IsWindowVisible(window_) || !GetWindowRect(window_, &outer)) return std::nullopt;
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  return ScreenRect{outer.left - origin.x, outer.top - origin.y, outer.right - origin.x,
                    outer.bottom - origin.y};
}

void TForm1::ShowProgress(const std::string& text) {
  HWND label = control("Label4");
  RECT area = RectInParent(label);
  SetWindowTextW(label, ToWide(text).c_str());
  FitLabel(label);
  const RECT now = RectInParent(label);
  UnionRect(&area, &area, &now);
  // No message loop runs during a pass: paint now. Only the label's old and
  // new area is painted again, as a pass makes one of these per click.
  RedrawWindow(window_, &area, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<TForm1*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT TForm1::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        const std::string_view name =
            LOWORD(wparam) >= kFirstControlId &&
                    LOWORD(wparam) < kFirstControlId + layout::kMainControls.size()
                ? layout::kMainControls[LOWORD(wparam) - kFirstControlId].name
                : std::string_view();
        if (name == "Button2") Button2Click();
        if (name == "Button1") Button1Click();
        if (name == "Button3") Button3Click();
      }
      return 0;
    case WM_TIMER:
      if (wparam == kTimerId) Timer1Timer();
      return 0;
    case WM_CONTEXTMENU: {
      // From the keyboard (-1) the pointer may be anywhere: the menu opens by
      // the control that has the focus.
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (lparam == -1) at = KeyboardMenuPoint();
      ShowRunMenu(at);
      return 0;
    }
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wparam);
      std::optional<std::filesystem::path> file = FirstDroppedFile(drop);
      DragFinish(drop);
      // The drag's source waits until the drop returns, and a failed load
      // waits for its error box to be closed: the load runs after the drop.
      if (file) {
        dropped_ = std::move(file);
        PostMessageW(window_, kLoadDropped, 0, 0);
      }
      return 0;
    }
    case kLoadDropped:
      if (dropped_) {
        const std::filesystem::path file = *std::exchange(dropped_, std::nullopt);
        Guarded([this, &file] { controller_->LoadPictureFrom(file); });
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else {
        HWND focus = focus_ != nullptr && IsWindowEnabled(focus_)
                         ? focus_
                         : GetNextDlgTabItem(window_, nullptr, FALSE);
        if (focus != nullptr) SetFocus(focus);
      }
      return 0;
    case WM_CLOSE:
      // Closing the main window ends the program, overlays shown or not; the
      // windows are destroyed after the message loop, in reverse order.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace dotweaver::app
