#include "core/model/palette.h"

#include <gtest/gtest.h>

#include <set>

namespace dotweaver {
namespace {

struct QuantizeCase {
  int value;
  int level;
};

class QuantizeChannelTest : public ::testing::TestWithParam<QuantizeCase> {};

TEST_P(QuantizeChannelTest, MapsRangeLimitsToLevels) {
  uint8_t channel = static_cast<uint8_t>(GetParam().value);
  QuantizeChannel(channel);
  EXPECT_EQ(channel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(RangeLimits, QuantizeChannelTest,
                         ::testing::Values(QuantizeCase{0, 1}, QuantizeCase{25, 1},
                                           QuantizeCase{26, 2}, QuantizeCase{76, 2},
                                           QuantizeCase{77, 3}, QuantizeCase{127, 3},
                                           QuantizeCase{128, 4}, QuantizeCase{178, 4},
                                           QuantizeCase{179, 5}, QuantizeCase{229, 5},
                                           QuantizeCase{230, 6}, QuantizeCase{255, 6}));

TEST(QuantizeChannelTest, EqualsNearestLevelFormulaForEveryValue) {
  for (int v = 0; v <= 255; ++v) {
    uint8_t channel = static_cast<uint8_t>(v);
    QuantizeChannel(channel);
    EXPECT_EQ(channel, (v + 25) / 51 + 1) << v;
  }
}

TEST(LevelToChannelTest, LeavesNonLevelsAndMapsReducedValues) {
  for (int v : {0, 7, 255}) {
    uint8_t channel = static_cast<uint8_t>(v);
    LevelToChannel(channel);
    EXPECT_EQ(channel, v);
  }
  const std::pair<int, int> reduced[] = {{127, 102}, {128, 153}, {25, 0}, {230, 255}};
  for (auto [in, out] : reduced) {
    uint8_t channel = static_cast<uint8_t>(in);
    QuantizeChannel(channel);
    LevelToChannel(channel);
    EXPECT_EQ(channel, out) << in;
  }
}

TEST(LevelToChannelTest, AllWebSafeColoursReduceToThemselves) {
  for (int level = 1; level <= 6; ++level) {
    uint8_t channel = static_cast<uint8_t>((level - 1) * 51);
    QuantizeChannel(channel);
    EXPECT_EQ(channel, level);
    LevelToChannel(channel);
    EXPECT_EQ(channel, (level - 1) * 51);
  }
}

struct PaletteEntry {
  int index;
  int code;
  PaletteCell cell;
};

class BuildPaletteTest : public ::testing::TestWithParam<PaletteEntry> {};

TEST_P(BuildPaletteTest, TellingEntries) {
  PaletteTables tables;
  BuildPalette(tables);
  EXPECT_EQ(tables.code(GetParam().index), GetParam().code);
  EXPECT_EQ(tables.cell(GetParam().index), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Telling, BuildPaletteTest,
    ::testing::Values(PaletteEntry{1, 111, {1, 1}}, PaletteEntry{6, 116, {1, 6}},
                      PaletteEntry{7, 121, {2, 1}}, PaletteEntry{12, 126, {2, 6}},
                      PaletteEntry{36, 166, {6, 6}}, PaletteEntry{37, 211, {7, 1}},
                      PaletteEntry{73, 311, {13, 1}}, PaletteEntry{108, 366, {18, 6}},
                      PaletteEntry{109, 411, {1, 7}}, PaletteEntry{122, 432, {3, 8}},
                      PaletteEntry{144, 466, {6, 12}}, PaletteEntry{181, 611, {13, 7}},
                      PaletteEntry{216, 666, {18, 12}}));

TEST(BuildPaletteTest, AgreesWithIndexFormulaAndCoversTheGridOnce) {
  PaletteTables tables;
  BuildPalette(tables);
  std::set<std::pair<int, int>> cells;
  for (int r = 1; r <= 6; ++r)
    for (int g = 1; g <= 6; ++g)
      for (int b = 1; b <= 6; ++b) {
        const int i = PaletteIndexOfLevels(r, g, b);
        EXPECT_EQ(tables.code(i), r * 100 + g * 10 + b);
        const PaletteCell c = tables.cell(i);
        EXPECT_EQ(c.column, ((r - 1) % 3) * 6 + g);
        EXPECT_EQ(c.row, r <= 3 ? b : b + 6);
        cells.insert({c.column, c.row});
      }
  EXPECT_EQ(cells.size(), 216u);
}

TEST(BuildPaletteTest, SecondRunChangesNothing) {
  PaletteTables once;
  BuildPalette(once);
  PaletteTables twice = once;
  BuildPalette(twice);
  EXPECT_EQ(once, twice);
}

}  // namespace
}  // namespace dotweaver
