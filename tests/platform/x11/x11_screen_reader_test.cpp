// The X11 screen reader against a private Xvfb: colours drawn with Xlib
// into a window read back exactly, where the origin says.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop_screen.h"
#include "test_display.h"

namespace dotweaver::platform {

void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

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
    std::string error;
    auto reader = OpenDesktopScreenReader([origin] { return origin; }, error);
    EXPECT_NE(reader, nullptr) << error;
    return reader;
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

struct EdgeCase {
  const char* name;
  ScreenPoint origin;
  ScreenRect asked;
  ScreenRect readable;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class X11ScreenEdgeTest : public X11ScreenReaderTest,
                          public ::testing::WithParamInterface<EdgeCase> {};

// with_xvfb's root window is 1280 by 1024.
TEST_P(X11ScreenEdgeTest, PixelsBeyondTheRootAreNotRead) {
  const EdgeCase& c = GetParam();
  const auto reader = Open(c.origin);
  ASSERT_NE(reader, nullptr);
  const auto image = reader->ReadScreen(c.asked);
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->rect(), c.asked);
  EXPECT_EQ(image->readable(), c.readable);
  for (int y = c.asked.top; y < c.asked.bottom; ++y) {
    for (int x = c.asked.left; x < c.asked.right; ++x) {
      const bool inside = x >= c.readable.left && x < c.readable.right && y >= c.readable.top &&
                          y < c.readable.bottom;
      EXPECT_EQ(image->at({x, y}).has_value(), inside) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, X11ScreenEdgeTest,
    ::testing::Values(
        EdgeCase{"TopLeft", {0, 0}, {-3, -2, 4, 5}, {0, 0, 4, 5}},
        EdgeCase{"BottomRight", {0, 0}, {1276, 1020, 1283, 1026}, {1276, 1020, 1280, 1024}},
        EdgeCase{"ShiftedByTheOrigin", {100, 50}, {-103, -52, -96, -48}, {-100, -50, -96, -48}},
        EdgeCase{"WhollyOff", {0, 0}, {2000, 10, 2010, 20}, {2000, 10, 2000, 20}},
        EdgeCase{"Inverted", {0, 0}, {10, 10, 5, 20}, {10, 10, 10, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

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
  std::string error;
  EXPECT_EQ(OpenDesktopScreenReader({}, error), nullptr);
  EXPECT_NE(error.find(":59999"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace dotweaver::platform
