#include "core/front_end/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace dotweaver::layout {
namespace {

TEST(WindowLayout, EveryControlIsFoundByItsOwnName) {
  std::set<std::string_view> names;
  for (const ControlSpec& control : kMainControls) {
    EXPECT_EQ(&MainControl(control.name), &control) << control.name;
    names.insert(control.name);
  }
  EXPECT_EQ(names.size(), kMainControls.size());
}

TEST(WindowLayout, ButtonsAreTheTabStopsInOneUnbrokenOrder) {
  std::vector<int32_t> orders;
  for (const ControlSpec& control : kMainControls) {
    EXPECT_EQ(control.tab_order != kNoTabStop, control.kind == ControlKind::kButton)
        << control.name;
    if (control.tab_order != kNoTabStop) orders.push_back(control.tab_order);
  }
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, (std::vector<int32_t>{0, 1, 2}));
  // Only the start button waits for a picture.
  EXPECT_FALSE(MainControl("Button1").starts_enabled);
  EXPECT_TRUE(MainControl("Button2").starts_enabled);
}

TEST(WindowLayout, ControlsFitTheClientWidthAndTheLoadedHeight) {
  for (const ControlSpec& control : kMainControls) {
    EXPECT_LE(control.rect.left + control.rect.width, kMainClientWidth) << control.name;
    EXPECT_LE(control.rect.top + control.rect.height, kMainLoadedHeight - kAssumedFrameHeight)
        << control.name;
  }
}

TEST(WindowLayout, CrosshairCentreIsItsMiddlePixel) {
  EXPECT_EQ(kCrosshairSize, 31);
  EXPECT_EQ(kCrosshairSize - 1 - kCrosshairCentre, kCrosshairCentre);
}

}  // namespace
}  // namespace dotweaver::layout
