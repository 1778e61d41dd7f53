#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace dotweaver::platform {

// One colour a pixel, rows top first: the content a TestWindow shows.
struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // RGB(r, g, b) of (x, y) at y * width + x
};

// A borderless, topmost window of the test's own thread at a screen
// rectangle, which records the mouse messages it gets as "motion X,Y",
// "press X,Y" and "release X,Y" (client pixels, the top-left pixel 0,0) and
// shows a picture (black without one). Messages arrive only while the test
// pumps them: Pump, Events and EventsUntilRelease do.
class TestWindow {
 public:
  TestWindow(int x, int y, int width, int height, TestPicture picture = {});
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Whether the window is on the screen and painted.
  bool shown() const { return shown_; }
  HWND handle() const { return window_; }

  // Handles every message waiting for the thread.
  void Pump();
  // The events recorded so far, after a pump; the record starts empty again.
  std::vector<std::string> Events();
  // Pumps until a release is recorded or `timeout` passes, then as Events.
  std::vector<std::string> EventsUntilRelease(std::chrono::milliseconds timeout);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();

  TestPicture picture_;
  HWND window_ = nullptr;
  bool shown_ = false;
  std::vector<std::string> events_;
};

}  // namespace dotweaver::platform
