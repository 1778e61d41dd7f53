// The Windows practice editor: a colour button whose pop-up palette holds the
// 216 web-safe colours where a drawing pass clicks them, and a canvas painted
// with a one-pixel brush. The Windows end-to-end tests draw into it under wine.
//
//   practice_editor [--popup-delay MS]
//
// The pop-up opens MS milliseconds (default 100) after the click on the
// colour button, as a web page's pop-up comes a moment late; 0 opens it at
// once.
//
// The editor is laid out as a web page is, in CSS pixels, and drawn at the
// desktop's scale s (the system DPI / 96) as a browser draws one: it is DPI
// aware, a CSS pixel spans s device pixels, and device pixel X of the window's
// client area (the page) belongs to CSS pixel floor(X / s). The canvas, the
// pop-up's cells and the clicks all follow that mapping; at 96 dpi every CSS
// pixel is one device pixel.
//
// Standard output, one line per event; times are epoch milliseconds, points
// and rectangles (X Y WIDTH HEIGHT) screen pixels:
//   ready BX BY BW BH CX CY CW CH S PX PY
//                                   the colour button's and the canvas's rectangles, the
//                                   scale in thousandths and the page's top-left pixel
//   down T X Y W | up T X Y W       each left press and release on the editor's windows,
//                                   W the window: "editor" or "palette"
//   open T X Y                      the pop-up shown, (X, Y) the click it belongs to
//   pick T R G B                    a colour chosen in the pop-up
// Standard input, when it is a pipe or a file, one command per line:
//   save PATH          writes the canvas to PATH as a 24-bit BMP; answers "saved" or "error TEXT"
//   clear              paints the canvas white; answers "cleared"
//   popup-delay MS     sets the pop-up's delay; answers "popup-delay MS"
//   windows            lists the desktop's visible top-level windows, topmost first, one
//                      "window HANDLE PID X Y W H CLIENTX CLIENTY TITLE" line each (PID the
//                      Windows process id, CLIENT the client area's top-left), then "windows end"
// The editor closes when that input ends.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/image.h"

namespace {

// The pop-up palette: 18 x 12 cells of 14 pixels. Cell (column, row), both
// 1-based, is centred on (x + 14 (column - 1), y - 196 + 14 (row - 1)) for a
// click on the colour button at (x, y), whichever pixel of the button it hit.
constexpr int kCell = 14;
constexpr int kColumns = 18;
constexpr int kRows = 12;
constexpr int kFirstRowAbove = 196;

// The main window's layout, CSS pixels. The palette opens up to 203 pixels
// above the button, so the window goes low on the screen.
constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 390;
constexpr POINT kWindowAt{0, 300};
constexpr RECT kButton{20, 230, 140, 260};
constexpr RECT kCanvas{380, 48, 980, 368};
constexpr int kCanvasWidth = kCanvas.right - kCanvas.left;
constexpr int kCanvasHeight = kCanvas.bottom - kCanvas.top;

constexpr UINT kCommandMessage = WM_APP + 1;  // lParam: a std::string* to take
constexpr UINT_PTR kOpenTimer = 1;
constexpr uint32_t kWhite = 0xffffff;

struct Editor {
  int scale = 1000;  // device pixels per CSS pixel, in thousandths
  HWND main = nullptr;
  HWND palette = nullptr;
  int popup_delay_ms = 100;
  POINT popup_anchor{};  // screen point of the button click the pop-up opens for
  POINT palette_at{};    // the pop-up's top-left, CSS pixels
  bool button_pressed = false;
  bool stroking = false;
  POINT stroke{};              // canvas pixel where the stroke under way last painted
  uint32_t colour = 0;         // 0xRRGGBB, as the canvas holds it
  uint32_t* pixels = nullptr;  // canvas, CSS pixels, top-down rows of 0x00RRGGBB
  uint32_t* shown = nullptr;   // the canvas as the screen shows it, device pixels
  HDC canvas_dc = nullptr;
};

Editor editor;

int FloorDiv(int64_t a, int64_t b) {
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// The first device pixel of CSS pixel `css` (of the page, one axis):
// ceil(css s).
int Device(int css) { return -FloorDiv(-int64_t{css} * editor.scale, 1000); }
// The CSS pixel device pixel `device` of the page belongs to: floor(device / s).
int Css(int device) { return FloorDiv(int64_t{device} * 1000, editor.scale); }
RECT DeviceRect(const RECT& css) {
  return {Device(css.left), Device(css.top), Device(css.right), Device(css.bottom)};
}
// A point of a window's client area, device pixels, as CSS pixels of the page.
POINT CssPoint(HWND window, LPARAM client) {
  POINT p{GET_X_LPARAM(client), GET_Y_LPARAM(client)};
  MapWindowPoints(window, editor.main, &p, 1);
  return {Css(p.x), Css(p.y)};
}

int ShownWidth() { return Device(kCanvas.right) - Device(kCanvas.left); }
int ShownHeight() { return Device(kCanvas.bottom) - Device(kCanvas.top); }

double EpochMs() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr uint64_t kUnixEpoch = 116444736000000000ULL;  // 100 ns ticks from 1601 to 1970
  return static_cast<double>(ticks - kUnixEpoch) / 10000.0;
}

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

POINT ToScreen(HWND window, LPARAM client) {
  POINT p{GET_X_LPARAM(client), GET_Y_LPARAM(client)};
  ClientToScreen(window, &p);
  return p;
}

void LogButton(const char* what, HWND window, LPARAM client) {
  const POINT p = ToScreen(window, client);
  Say("%s %.1f %ld %ld %s", what, EpochMs(), p.x, p.y,
      window == editor.palette ? "palette" : "editor");
}

uint32_t CellColour(int column, int row) {
  const auto value = [](int level) { return static_cast<uint32_t>((level - 1) * 51); };
  const int red = (column - 1) / 6 + 1 + (row > 6 ? 3 : 0);
  const int green = (column - 1) % 6 + 1;
  const int blue = (row - 1) % 6 + 1;
  return value(red) << 16 | value(green) << 8 | value(blue);
}

COLORREF ToColorref(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff); }

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Plot(int x, int y) {
  if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight) return;
  editor.pixels[y * kCanvasWidth + x] = editor.colour;
  const RECT dirty =
      DeviceRect({kCanvas.left + x, kCanvas.top + y, kCanvas.left + x + 1, kCanvas.top + y + 1});
  const int left = Device(kCanvas.left);
  const int top = Device(kCanvas.top);
  for (int dy = dirty.top; dy < dirty.bottom; ++dy) {
    for (int dx = dirty.left; dx < dirty.right; ++dx) {
      editor.shown[(dy - top) * ShownWidth() + (dx - left)] = editor.colour;
    }
  }
  InvalidateRect(editor.main, &dirty, FALSE);
}

// Every pixel of the straight line, both ends included, no anti-aliasing.
void Line(POINT from, POINT to) {
  const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
  const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(from.x, from.y);
    if (from.x == to.x && from.y == to.y) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      from.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      from.y += sy;
    }
  }
}

POINT CanvasPoint(LPARAM client) {
  const POINT p = CssPoint(editor.main, client);
  return {p.x - kCanvas.left, p.y - kCanvas.top};
}

void OpenPalette() {
  POINT a = editor.popup_anchor;
  Say("open %.1f %ld %ld", EpochMs(), a.x, a.y);
  ScreenToClient(editor.main, &a);
  editor.palette_at = {Css(a.x) - kCell / 2, Css(a.y) - kFirstRowAbove - kCell / 2};
  const RECT at =
      DeviceRect({editor.palette_at.x, editor.palette_at.y, editor.palette_at.x + kColumns * kCell,
                  editor.palette_at.y + kRows * kCell});
  SetWindowPos(editor.palette, HWND_TOP, at.left, at.top, at.right - at.left, at.bottom - at.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void ClosePalette() {
  KillTimer(editor.main, kOpenTimer);
  ShowWindow(editor.palette, SW_HIDE);
}

void Clear() {
  std::fill(editor.pixels, editor.pixels + kCanvasWidth * kCanvasHeight, kWhite);
  std::fill(editor.shown, editor.shown + ShownWidth() * ShownHeight(), kWhite);
  const RECT shown = DeviceRect(kCanvas);
  InvalidateRect(editor.main, &shown, FALSE);
}

void Save(const std::string& utf8_path) {
  dotweaver::Image image(kCanvasWidth, kCanvasHeight);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      const uint32_t c = editor.pixels[y * kCanvasWidth + x];
      image.set_pixel(
          x, y,
          {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
  }
  std::wstring path(MultiByteToWideChar(CP_UTF8, 0, utf8_path.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8_path.c_str(), -1, path.data(),
                      static_cast<int>(path.size()));
  path.resize(wcslen(path.c_str()));
  const auto written = dotweaver::WriteBmp24File(image, std::filesystem::path(path));
  if (written) {
    Say("saved");
  } else {
    Say("error %s", written.error().message.c_str());
  }
}

std::string Utf8(const std::wstring& text) {
  std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()),
                      nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

BOOL CALLBACK SayWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  RECT r;
  GetWindowRect(window, &r);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  wchar_t title[256] = L"";
  GetWindowTextW(window, title, 256);
  Say("window %llu %lu %ld %ld %ld %ld %ld %ld %s",
      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)), pid, r.left, r.top,
      r.right - r.left, r.bottom - r.top, client.x, client.y, Utf8(title).c_str());
  return TRUE;
}

void RunCommand(const std::string& line) {
  if (line.starts_with("save ")) {
    Save(line.substr(5));
  } else if (line == "clear") {
    Clear();
    Say("cleared");
  } else if (line.starts_with("popup-delay ")) {
    editor.popup_delay_ms = std::atoi(line.c_str() + 12);
    Say("popup-delay %d", editor.popup_delay_ms);
  } else if (line == "windows") {
    EnumWindows(SayWindow, 0);
    Say("windows end");
  } else {
    Say("error unknown command \"%s\"", line.c_str());
  }
}

void PaintMain(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  const RECT canvas_rect = DeviceRect(kCanvas);
  const HRGN background = CreateRectRgnIndirect(&client);
  const HRGN canvas = CreateRectRgnIndirect(&canvas_rect);
  CombineRgn(background, background, canvas, RGN_DIFF);
  FillRgn(dc, background, GetSysColorBrush(COLOR_BTNFACE));
  DeleteObject(canvas);
  DeleteObject(background);

  const RECT button = DeviceRect(kButton);
  Rectangle(dc, button.left, button.top, button.right, button.bottom);
  SetDCBrushColor(dc, ToColorref(editor.colour));
  const RECT swatch =
      DeviceRect({kButton.left + 8, kButton.top + 7, kButton.left + 24, kButton.top + 23});
  FillRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  RECT label{swatch.right + Device(8), button.top, button.right, button.bottom};
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, L"Цвет", -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);

  BitBlt(dc, canvas_rect.left, canvas_rect.top, ShownWidth(), ShownHeight(), editor.canvas_dc, 0, 0,
         SRCCOPY);
  EndPaint(window, &ps);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      PaintMain(window);
      return 0;
    case WM_LBUTTONDOWN: {
      LogButton("down", window, lparam);
      const POINT p = CssPoint(window, lparam);
      // A press anywhere but on the button closes an open pop-up and does
      // nothing more, as pop-ups do.
      if (IsWindowVisible(editor.palette) && !Inside(kButton, p)) {
        ClosePalette();
        return 0;
      }
      if (Inside(kCanvas, p)) {
        SetCapture(window);
        editor.stroking = true;
        editor.stroke = CanvasPoint(lparam);
        Plot(editor.stroke.x, editor.stroke.y);
      } else if (Inside(kButton, p)) {
        editor.button_pressed = true;
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (!editor.stroking) return 0;
      if ((wparam & MK_LBUTTON) == 0) {  // a release we never saw
        editor.stroking = false;
        ReleaseCapture();
        return 0;
      }
      Line(editor.stroke, CanvasPoint(lparam));
      editor.stroke = CanvasPoint(lparam);
      return 0;
    case WM_LBUTTONUP: {
      LogButton("up", window, lparam);
      const POINT p = CssPoint(window, lparam);
      if (editor.stroking) {
        Line(editor.stroke, CanvasPoint(lparam));
        editor.stroking = false;
        ReleaseCapture();
      }
      if (editor.button_pressed && Inside(kButton, p)) {
        editor.popup_anchor = ToScreen(window, lparam);
        if (editor.popup_delay_ms > 0) {
          SetTimer(window, kOpenTimer, editor.popup_delay_ms, nullptr);
        } else {
          OpenPalette();
        }
      }
      editor.button_pressed = false;
      return 0;
    }
    case WM_CAPTURECHANGED:
      editor.stroking = false;
      return 0;
    case WM_TIMER:
      if (wparam == kOpenTimer) {
        KillTimer(window, kOpenTimer);
        OpenPalette();
      }
      return 0;
    case kCommandMessage: {
      const std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lparam));
      RunCommand(*line);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK PaletteProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      const POINT at = editor.palette_at;
      const RECT whole = DeviceRect({at.x, at.y, at.x, at.y});
      for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
          RECT cell = DeviceRect({at.x + (column - 1) * kCell, at.y + (row - 1) * kCell,
                                  at.x + column * kCell, at.y + row * kCell});
          OffsetRect(&cell, -whole.left, -whole.top);
          SetDCBrushColor(dc, ToColorref(CellColour(column, row)));
          FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        }
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      LogButton("down", window, lparam);
      return 0;
    case WM_LBUTTONUP: {
      LogButton("up", window, lparam);
      const POINT p = CssPoint(window, lparam);
      const int column = FloorDiv(p.x - editor.palette_at.x, kCell) + 1;
      const int row = FloorDiv(p.y - editor.palette_at.y, kCell) + 1;
      if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows) {
        editor.colour = CellColour(column, row);
        Say("pick %.1f %u %u %u", EpochMs(), editor.colour >> 16, (editor.colour >> 8) & 0xff,
            editor.colour & 0xff);
        const RECT button = DeviceRect(kButton);
        InvalidateRect(editor.main, &button, FALSE);
      }
      ClosePalette();
      return 0;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Commands arrive on a thread of their own and are run on the window's.
void ReadCommands() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PostMessageW(editor.main, kCommandMessage, 0, reinterpret_cast<LPARAM>(new std::string(line)));
  }
  PostMessageW(editor.main, WM_CLOSE, 0, 0);
}

bool HasCommandInput() {
  const DWORD type = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  return type == FILE_TYPE_PIPE || type == FILE_TYPE_DISK;
}

void MakeCanvas() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biWidth = ShownWidth();
  info.bmiHeader.biHeight = -ShownHeight();  // top-down
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  editor.shown = static_cast<uint32_t*>(bits);
  editor.canvas_dc = CreateCompatibleDC(nullptr);
  SelectObject(editor.canvas_dc, bitmap);
  editor.pixels = new uint32_t[kCanvasWidth * kCanvasHeight];
  Clear();
}

void SayReady() {
  const RECT button = DeviceRect(kButton);
  const RECT canvas = DeviceRect(kCanvas);
  POINT page{0, 0};
  ClientToScreen(editor.main, &page);
  Say("ready %ld %ld %ld %ld %ld %ld %ld %ld %d %ld %ld", page.x + button.left, page.y + button.top,
      button.right - button.left, button.bottom - button.top, page.x + canvas.left,
      page.y + canvas.top, canvas.right - canvas.left, canvas.bottom - canvas.top, editor.scale,
      page.x, page.y);
}

// The desktop's scale, as a browser takes it: device pixels are the unit
// once the process is DPI aware.
int DesktopScale() {
  SetProcessDPIAware();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? (dpi * 1000 + 48) / 96 : 1000;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--popup-delay" && i + 1 < argc) {
      editor.popup_delay_ms = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: practice_editor [--popup-delay MS]\n");
      return 2;
    }
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW main_class{};
  main_class.lpfnWndProc = MainProc;
  main_class.hInstance = instance;
  main_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  main_class.lpszClassName = L"DotweaverPracticeEditor";
  RegisterClassW(&main_class);
  WNDCLASSW palette_class = main_class;
  palette_class.lpfnWndProc = PaletteProc;
  palette_class.lpszClassName = L"DotweaverPracticePalette";
  RegisterClassW(&palette_class);

  editor.scale = DesktopScale();
  MakeCanvas();
  // The pop-up is a child: the main window must not paint over it.
  constexpr DWORD kStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT outer{0, 0, Device(kClientWidth), Device(kClientHeight)};
  AdjustWindowRect(&outer, kStyle, FALSE);
  editor.main = CreateWindowExW(0, main_class.lpszClassName, L"Dotweaver practice editor", kStyle,
                                Device(kWindowAt.x), Device(kWindowAt.y), outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  // A child of the main window, as a web page's pop-up is part of the page:
  // on wine's virtual desktop, a top-level pop-up shown a moment before a
  // synthesized click may not yet get it.
  editor.palette =
      CreateWindowExW(0, palette_class.lpszClassName, L"", WS_CHILD, 0, 0, kColumns * kCell,
                      kRows * kCell, editor.main, nullptr, instance, nullptr);
  ShowWindow(editor.main, SW_SHOW);
  UpdateWindow(editor.main);
  SayReady();
  if (HasCommandInput()) std::thread(ReadCommands).detach();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
