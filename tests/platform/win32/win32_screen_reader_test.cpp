#include "platform/win32/win32_screen_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/desktop_screen.h"
#include "test_window.h"

namespace dotweaver::platform {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int kLeft = 200;
constexpr int kTop = 150;

// Every pixel its own colour, so that a shifted or mirrored read shows.
ScreenColour ColourAt(int x, int y) {
  return {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8),
          static_cast<uint8_t>(255 - x * 3 - y)};
}

TestPicture Picture() {
  TestPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const ScreenColour c = ColourAt(x, y);
      picture.pixels.push_back(RGB(c.r, c.g, c.b));
    }
  }
  return picture;
}

std::string Text(const std::optional<ScreenColour>& colour) {
  if (!colour) return "unread";
  return std::to_string(colour->r) + "," + std::to_string(colour->g) + "," +
         std::to_string(colour->b);
}

// The first pixel of the picture, at screen point `picture_at`, that `image`
// shows otherwise; "" when every one matches.
std::string FirstMismatch(const ScreenImage& image, ScreenPoint picture_at) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto got = image.at({picture_at.x + x, picture_at.y + y});
      if (got != ColourAt(x, y)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + Text(got) +
               " instead of " + Text(ColourAt(x, y));
      }
    }
  }
  return "";
}

class Win32ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window_.shown()); }

  std::unique_ptr<ScreenReader> Open(std::function<ScreenPoint()> origin) {
    Result<std::unique_ptr<ScreenReader>> opened = OpenDesktopScreenReader(std::move(origin));
    EXPECT_TRUE(opened) << opened.error().message;
    return opened ? std::move(opened).value() : nullptr;
  }

  TestWindow window_{kLeft, kTop, kWidth, kHeight, Picture()};
};

TEST_F(Win32ScreenReaderTest, ReadsTheColoursShownInAWindow) {
  auto reader = Open({});
  ASSERT_NE(reader, nullptr);
  const Result<ScreenImage> image =
      reader->ReadScreen({kLeft - 5, kTop - 5, kLeft + kWidth + 5, kTop + kHeight + 5});
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_EQ(image->readable(),
            (ScreenRect{kLeft - 5, kTop - 5, kLeft + kWidth + 5, kTop + kHeight + 5}));
  EXPECT_EQ(FirstMismatch(*image, {kLeft, kTop}), "");
}

TEST_F(Win32ScreenReaderTest, ScreenCoordinatesStartAtTheOrigin) {
  // As if the primary monitor's corner were at the window's corner.
  auto reader = Open([] { return ScreenPoint{kLeft, kTop}; });
  ASSERT_NE(reader, nullptr);
  const Result<ScreenImage> image = reader->ReadScreen({0, 0, kWidth, kHeight});
  ASSERT_TRUE(image.ok()) << image.error().message;
  EXPECT_EQ(FirstMismatch(*image, {0, 0}), "");
}

}  // namespace
}  // namespace dotweaver::platform
