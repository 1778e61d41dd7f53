#include "core/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace dotweaver::layout {
namespace {

TEST(WindowLayout, EveryControlIsFoundByItsOwnName) {
  std::set<std::string_view> names;
  for (const ControlSpec& spec : kMainControls) {
    EXPECT_EQ(&MainControl(spec.name), &spec) << spec.name;
    names.insert(spec.name);
  }
  EXPECT_EQ(names.size(), kMainControls.size());
}

TEST(WindowLayout, ButtonsAreTheTabStopsInOneUnbrokenOrder) {
  std::vector<int32_t> orders;
  for (const ControlSpec& spec : kMainControls) {
    EXPECT_EQ(spec.tab_order != kNoTabStop, spec.kind == ControlKind::kButton) << spec.name;
    if (spec.tab_order != kNoTabStop) orders.push_back(spec.tab_order);
  }
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<int32_t>{0, 1, 2}));
  // Only the start button waits for a picture.
  EXPECT_FALSE(MainControl("Button1").starts_enabled);
  EXPECT_TRUE(MainControl("Button2").starts_enabled);
}

TEST(WindowLayout, ControlsFitTheClientWidthAndTheLoadedHeight) {
  for (const ControlSpec& spec : kMainControls) {
    EXPECT_LE(spec.rect.left + spec.rect.width, kMainClientWidth) << spec.name;
    EXPECT_LE(spec.rect.top + spec.rect.height, kMainLoadedHeight - kAssumedFrameHeight)
        << spec.name;
  }
}

TEST(WindowLayout, CrosshairCentreIsItsMiddlePixel) {
  EXPECT_EQ(kCrosshairSize, 31);
  EXPECT_EQ(kCrosshairSize - 1 - kCrosshairCentre, kCrosshairCentre);
}

}  // namespace
}  // namespace dotweaver::layout
