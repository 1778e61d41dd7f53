// ConfinePointer on every backend: a pointer inside the rectangle stays, one
// outside goes to the rectangle's nearest pixel, and a rectangle partly or
// wholly off the screen, however far, brings it to the screen's nearest
// pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "contract/contract_desktop.h"
#include "support/platform_printers.h"
#include "support/result_assertions.h"

namespace dotweaver::platform::contract {
namespace {

struct ConfineCase {
  const char* name;
  ScreenPoint start;
  ScreenRect rect;
  ScreenPoint expected;
};

void PrintTo(const ConfineCase& c, std::ostream* os) { *os << c.name; }

// The table, for a primary screen of `screen` at (0, 0).
std::vector<ConfineCase> ConfineCases(ScreenSize screen) {
  const int32_t w = screen.width, h = screen.height;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  return {
      {"InsideScreenStays", {321, 234}, {0, 0, w, h}, {321, 234}},
      {"InsideRectStays", {50, 60}, {10, 20, 100, 200}, {50, 60}},
      {"BeyondRightBottom", {321, 234}, {10, 20, 100, 200}, {99, 199}},
      {"BeforeLeftTop", {5, 6}, {10, 20, 100, 200}, {10, 20}},
      {"OneAxisOnly", {50, 500}, {10, 20, 100, 200}, {50, 199}},
      {"OnePixel", {5, 6}, {700, 600, 701, 601}, {700, 600}},
      {"LastPixel", {5, 6}, {w - 1, h - 1, w, h}, {w - 1, h - 1}},
      {"OffScreenBelowLeft", {321, 234}, {-50, 5000, -49, 5001}, {0, h - 1}},
      {"OffScreenAboveRight", {321, 234}, {5000, -3, 5001, -2}, {w - 1, 0}},
      // Beyond X11's 16-bit coordinates: must not wrap to (464, 536).
      {"BeyondSixteenBits", {321, 234}, {66000, -65000, 66001, -64999}, {w - 1, 0}},
      {"AtTheLimitsOf32Bits", {321, 234}, {kMax - 1, kMin, kMax, kMin + 1}, {w - 1, 0}},
  };
}

class PointerContract : public ::testing::TestWithParam<ConfineCase> {
 protected:
  void SetUp() override {
    desktop_ = OpenPointerDesktop();
    ASSERT_NE(desktop_, nullptr);
  }

  std::unique_ptr<PointerDesktop> desktop_;
};

TEST_P(PointerContract, ConfineMovesThePointerToTheNearestPointInside) {
  const ConfineCase& c = GetParam();
  desktop_->PlacePointer(c.start);
  ASSERT_EQ(desktop_->Pointer(), c.start) << "the pointer could not be placed";

  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Succeeded(desktop_->input().ConfinePointer(c.rect)));
  const auto took = std::chrono::steady_clock::now() - started;

  EXPECT_EQ(desktop_->Pointer(), c.expected);
  EXPECT_LT(took, desktop_->confirm_timeout());
}

INSTANTIATE_TEST_SUITE_P(Rects, PointerContract,
                         ::testing::ValuesIn(ConfineCases(ContractScreen())),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver::platform::contract
