#include "platform/win32/desktop_scale_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace dotweaver::platform {
namespace {

using DpiScale = std::pair<uint32_t, int32_t>;

class ScaleFromDpiTest : public ::testing::TestWithParam<DpiScale> {};

TEST_P(ScaleFromDpiTest, IsTheDpiOver96InThousandths) {
  EXPECT_EQ(ScaleFromDpi(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(DisplaySettings, ScaleFromDpiTest,
                         ::testing::Values(DpiScale{96, 1000}, DpiScale{120, 1250},
                                           DpiScale{144, 1500}, DpiScale{168, 1750},
                                           DpiScale{192, 2000}, DpiScale{240, 2500},
                                           // A custom scale between the steps, rounded.
                                           DpiScale{97, 1010}, DpiScale{130, 1354},
                                           // Beyond what a pass draws at, and nothing read.
                                           DpiScale{384, 4000}, DpiScale{480, 4000},
                                           DpiScale{0, 1000}));

}  // namespace
}  // namespace dotweaver::platform
