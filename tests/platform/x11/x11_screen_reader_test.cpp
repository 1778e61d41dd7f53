// The X11 screen reader against a private Xvfb: colours drawn with Xlib
// into a window read back exactly, where the origin says.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop_screen.h"
#include "support/platform_printers.h"
#include "test_display.h"

namespace dotweaver::platform {
namespace {

constexpr int kLeft = 200;
constexpr int kTop = 150;
constexpr int kWidth = 60;
constexpr int kHeight = 40;

const ScreenColour kBackground{10, 200, 30};
const ScreenColour kLeftHalf{255, 0, 0};
const ScreenColour kRightHalf{0, 128, 255};

// A window at root (200, 150), 60 by 40, that no window manager moves:
// background kBackground, its left half filled with kLeftHalf and its right
// half with kRightHalf, both but the bottom row.
class PaintedWindow {
 public:
  explicit PaintedWindow(Display* display) : display_(display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = Pixel(kBackground);
    attributes.event_mask = ExposureMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), kLeft, kTop, kWidth, kHeight, 0,
                            CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(display_, window_);
    // Drawn once the window is viewable: the first Expose says so.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    XEvent event;
    while (!shown_ && std::chrono::steady_clock::now() < deadline) {
      if (XCheckWindowEvent(display_, window_, ExposureMask, &event)) {
        shown_ = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    GC gc = XCreateGC(display_, window_, 0, nullptr);
    XSetForeground(display_, gc, Pixel(kLeftHalf));
    XFillRectangle(display_, window_, gc, 0, 0, kWidth / 2, kHeight - 1);
    XSetForeground(display_, gc, Pixel(kRightHalf));
    XFillRectangle(display_, window_, gc, kWidth / 2, 0, kWidth / 2, kHeight - 1);
    XFreeGC(display_, gc);
    XSync(display_, False);
  }
  ~PaintedWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  bool shown() const { return shown_; }

 private:
  unsigned long Pixel(ScreenColour c) {
    XColor colour{};
    colour.red = static_cast<unsigned short>(c.r * 257);
    colour.green = static_cast<unsigned short>(c.g * 257);
    colour.blue = static_cast<unsigned short>(c.b * 257);
    XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour);
    return colour.pixel;
  }

  Display* display_;
  Window window_ = 0;
  bool shown_ = false;
};

class X11ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "no X display";
    window_.emplace(display_.get());
    ASSERT_TRUE(window_->shown());
  }

  std::unique_ptr<ScreenReader> Open(ScreenPoint origin) {
    auto opened = OpenDesktopScreenReader([origin] { return origin; });
    EXPECT_TRUE(opened) << opened.error().message;
    return opened ? std::move(opened).value() : nullptr;
  }

  TestDisplay display_;
  std::optional<PaintedWindow> window_;
};

TEST_F(X11ScreenReaderTest, ReadsTheColoursDrawnIntoAWindow) {
  const auto reader = Open({0, 0});
  ASSERT_NE(reader, nullptr);
  const auto image = reader->ReadScreen({kLeft, kTop, kLeft + kWidth, kTop + kHeight});
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->readable(), (ScreenRect{kLeft, kTop, kLeft + kWidth, kTop + kHeight}));
  for (int y = kTop; y < kTop + kHeight; ++y) {
    for (int x = kLeft; x < kLeft + kWidth; ++x) {
      const ScreenColour expected = y == kTop + kHeight - 1  ? kBackground
                                    : x < kLeft + kWidth / 2 ? kLeftHalf
                                                             : kRightHalf;
      ASSERT_EQ(image->at({x, y}), expected) << x << "," << y;
    }
  }
}

TEST_F(X11ScreenReaderTest, ScreenCoordinatesStartAtTheOrigin) {
  const auto reader = Open({kLeft, kTop});
  ASSERT_NE(reader, nullptr);
  const auto image = reader->ReadScreen({0, 0, kWidth, kHeight});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->at({0, 0}), kLeftHalf);
  EXPECT_EQ(image->at({kWidth - 1, 0}), kRightHalf);
  EXPECT_EQ(image->at({kWidth - 1, kHeight - 1}), kBackground);
  // Left of and above the origin is still the root window.
  EXPECT_TRUE(reader->ReadScreen({-kLeft, -kTop, 1 - kLeft, 1 - kTop})->at({-kLeft, -kTop}));
}

class ScreenOpenFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("DISPLAY")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
  }
  std::optional<std::string> saved_;
};

TEST_F(ScreenOpenFailureTest, GivesNoReaderAndOneLineOfError) {
  setenv("DISPLAY", ":59999", 1);
  const auto opened = OpenDesktopScreenReader({});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().cause, ErrorCause::kNoDisplay);
  EXPECT_EQ(opened.error().message, "cannot open X display \":59999\"");
}

}  // namespace
}  // namespace dotweaver::platform
