#include "platform/win32/async_key_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dotweaver::platform {
namespace {

struct ReadingCase {
  const char* name;
  // GetAsyncKeyState's results in turn, as the SHORT it returns.
  std::vector<short> readings;
  bool held;
  size_t reads;
};

class KeyHeldByAsyncStateTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(KeyHeldByAsyncStateTest, DecidesFromOneOrTwoReadings) {
  const ReadingCase& c = GetParam();
  size_t reads = 0;
  const bool held = KeyHeldByAsyncState([&] { return c.readings.at(reads++); });
  EXPECT_EQ(held, c.held);
  EXPECT_EQ(reads, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, KeyHeldByAsyncStateTest,
    ::testing::Values(
        ReadingCase{"JustPressed", {static_cast<short>(0x8001)}, true, 1},
        ReadingCase{
            "DownAndStillDown", {static_cast<short>(0x8000), static_cast<short>(0x8000)}, true, 2},
        ReadingCase{"PressedAgainBetweenTheReadings",
                    {static_cast<short>(0x8000), static_cast<short>(0x8001)},
                    false,
                    2},
        ReadingCase{"ReleasedBetweenTheReadings", {static_cast<short>(0x8000), 0}, false, 2},
        ReadingCase{"TappedBetweenPolls", {0x0001, 0}, false, 2},
        ReadingCase{"Up", {0, 0}, false, 2},
        // Bits the call does not define are no key state.
        ReadingCase{
            "OtherBits", {static_cast<short>(0xC001), static_cast<short>(0xC000)}, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotweaver::platform
