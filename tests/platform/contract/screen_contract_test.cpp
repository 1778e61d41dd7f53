// Screen reads on every backend: pixels at the screen's edges are read,
// pixels beyond them are left out of the image, however far off they lie,
// and screen coordinates start at the origin the reader is given.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "contract/contract_desktop.h"
#include "support/platform_printers.h"

namespace dotweaver::platform::contract {
namespace {

struct EdgeCase {
  const char* name;
  ScreenPoint origin;
  ScreenRect asked;
  ScreenRect readable;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// The table, for a primary screen of `screen` at (0, 0).
std::vector<EdgeCase> EdgeCases(ScreenSize screen) {
  const int32_t w = screen.width, h = screen.height;
  return {
      {"TopLeft", {0, 0}, {-3, -2, 4, 5}, {0, 0, 4, 5}},
      {"BottomRight", {0, 0}, {w - 4, h - 4, w + 3, h + 2}, {w - 4, h - 4, w, h}},
      {"LastPixel", {0, 0}, {w - 1, h - 1, w + 1, h + 1}, {w - 1, h - 1, w, h}},
      {"ShiftedByTheOrigin", {100, 50}, {-103, -52, -96, -48}, {-100, -50, -96, -48}},
      {"WhollyOff", {0, 0}, {w + 720, 10, w + 730, 20}, {w + 720, 10, w + 720, 20}},
      {"FarOff", {0, 0}, {-2000000000, 5, -1999999990, 15}, {0, 5, 0, 15}},
      {"Inverted", {0, 0}, {10, 10, 5, 20}, {10, 10, 10, 20}},
  };
}

class ScreenEdgeContract : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ScreenEdgeContract, PixelsBeyondTheScreenAreNotRead) {
  const EdgeCase& c = GetParam();
  Result<std::unique_ptr<ScreenReader>> reader = OpenContractReader(c.origin);
  ASSERT_TRUE(reader) << reader.error().message;
  const Result<ScreenImage> image = (*reader)->ReadScreen(c.asked);
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->rect(), c.asked);
  EXPECT_EQ(image->readable(), c.readable);
  for (int32_t y = c.asked.top; y < c.asked.bottom; ++y) {
    for (int32_t x = c.asked.left; x < c.asked.right; ++x) {
      const bool inside = x >= c.readable.left && x < c.readable.right && y >= c.readable.top &&
                          y < c.readable.bottom;
      EXPECT_EQ(image->at({x, y}).has_value(), inside) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenEdgeContract,
                         ::testing::ValuesIn(EdgeCases(ContractScreen())),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver::platform::contract
