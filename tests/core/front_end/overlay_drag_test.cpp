#include "core/front_end/overlay_drag.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace dotweaver {
namespace {

// One event the window hands over. A move carries the two pointer readings
// it takes, in order: the first for Top, the second for Left.
struct DragEvent {
  enum Kind { kPress, kMove, kRelease } kind;
  ScreenPoint pointer;  // kPress; the first reading of kMove
  ScreenPoint fresh;    // kMove: the second reading
};

DragEvent Press(int32_t x, int32_t y) { return {DragEvent::kPress, {x, y}, {}}; }
DragEvent Move(int32_t x, int32_t y) { return {DragEvent::kMove, {x, y}, {x, y}}; }
DragEvent MoveBetweenReadings(ScreenPoint first, ScreenPoint second) {
  return {DragEvent::kMove, first, second};
}
DragEvent Release() { return {DragEvent::kRelease, {}, {}}; }

struct DragCase {
  std::string name;
  ScreenPoint start;
  std::vector<DragEvent> events;
  ScreenPoint end;
  bool dragging;
  // Every position the window was placed at, in order.
  std::vector<ScreenPoint> placed;
};

class OverlayDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(OverlayDragTest, FollowsThePointerFromThePressUntilTheRelease) {
  const DragCase& c = GetParam();
  OverlayDrag drag(c.start);
  std::vector<ScreenPoint> placed;
  for (const DragEvent& e : c.events) {
    switch (e.kind) {
      case DragEvent::kPress:
        drag.Press(e.pointer);
        break;
      case DragEvent::kMove: {
        std::deque<ScreenPoint> readings{e.pointer, e.fresh};
        const bool was_dragging = drag.dragging();
        drag.Move(
            [&] {
              EXPECT_FALSE(readings.empty()) << "more than two pointer readings";
              if (readings.empty()) return ScreenPoint{};
              const ScreenPoint p = readings.front();
              readings.pop_front();
              return p;
            },
            [&] { placed.push_back(drag.position()); });
        // Both readings during a drag, none otherwise.
        EXPECT_EQ(readings.size(), was_dragging ? 0u : 2u);
        break;
      }
      case DragEvent::kRelease:
        drag.Release();
        break;
    }
  }
  EXPECT_EQ(drag.position(), c.end);
  EXPECT_EQ(drag.left(), c.end.x);
  EXPECT_EQ(drag.top(), c.end.y);
  EXPECT_EQ(drag.dragging(), c.dragging);
  EXPECT_EQ(placed, c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, OverlayDragTest,
    ::testing::Values(
        DragCase{"MoveWithoutPressDoesNothing", {623, 222}, {Move(10, 10)}, {623, 222}, false, {}},
        // Top first, then Left: two placements per motion.
        DragCase{"PressMoveRelease",
                 {623, 222},
                 {Press(630, 231), Move(640, 251), Release()},
                 {633, 242},
                 false,
                 {{623, 242}, {633, 242}}},
        DragCase{"PressAndReleaseWithoutMotion",
                 {729, 209},
                 {Press(735, 215), Release(), Move(900, 900)},
                 {729, 209},
                 false,
                 {}},
        // The pointer moved between the two readings: Left takes the fresh one.
        DragCase{"LeftFromAFreshReading",
                 {100, 100},
                 {Press(110, 110), MoveBetweenReadings({120, 130}, {150, 170})},
                 {140, 120},
                 true,
                 {{100, 120}, {140, 120}}},
        // A second press restarts from the position and pointer of that press.
        DragCase{"SecondPressRestarts",
                 {100, 100},
                 {Press(105, 105), Move(125, 115), Press(300, 300), Move(310, 290)},
                 {130, 100},
                 true,
                 {{100, 110}, {120, 110}, {120, 100}, {130, 100}}},
        // A release that never reaches the window (a button let go over
        // another one) leaves the drag on: the window keeps following.
        DragCase{"ReleaseOffTheWindowKeepsDragging",
                 {623, 222},
                 {Press(630, 230), Move(2000, 1500), Move(-400, -300)},
                 {-407, -308},
                 true,
                 {{623, 1492}, {1993, 1492}, {1993, -308}, {-407, -308}}},
        // Positions off every monitor are kept as they are.
        DragCase{"OffScreenPositionsUnchanged",
                 {-5000, 40000},
                 {Press(0, 0), Move(-1, 1), Release()},
                 {-5001, 40001},
                 false,
                 {{-5000, 40001}, {-5001, 40001}}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST(OverlayDragBookkeeping, SettersMoveTheStartOfTheNextDragOnly) {
  OverlayDrag drag({10, 20});
  drag.Press({0, 0});
  // Set while dragging (a window manager moved the window): the drag keeps
  // the position of its press.
  drag.set_position({500, 600});
  EXPECT_EQ(drag.position(), (ScreenPoint{500, 600}));
  drag.Move([] { return ScreenPoint{1, 2}; }, [] {});
  EXPECT_EQ(drag.position(), (ScreenPoint{11, 22}));
  drag.Release();
  drag.set_left(-3);
  drag.set_top(-4);
  drag.Press({0, 0});
  drag.Move([] { return ScreenPoint{1, 1}; }, [] {});
  EXPECT_EQ(drag.position(), (ScreenPoint{-2, -3}));
}

}  // namespace
}  // namespace dotweaver
