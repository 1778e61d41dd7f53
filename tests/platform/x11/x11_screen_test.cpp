#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/desktop_input.h"
#include "test_display.h"
#include "test_randr.h"

namespace dotweaver::platform {
namespace {

// with_xvfb's screen: a 1280 by 1024 root shown whole by one RandR output, no
// primary output, no monitors of the user's. The backend is opened before
// each test changes the layout, so every answer must be read afresh.
class PrimaryScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok());
    auto opened = OpenDesktopInput();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    input_ = std::move(opened).value();
  }

  TestDisplay display_;
  std::unique_ptr<InputBackend> input_;
};

TEST_F(PrimaryScreenTest, IsTheRootWindowWithoutAPrimaryOutput) {
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{1280, 1024}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
}

TEST_F(PrimaryScreenTest, IsThePrimaryOutputNotTheRootWindow) {
  const TestPrimaryOutput primary(display_, 800, 600);
  ASSERT_TRUE(primary.ok());
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{800, 600}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
}

TEST_F(PrimaryScreenTest, IsThePrimaryOutputAwayFromTheRootOrigin) {
  const TestPrimaryOutput primary(display_, 800, 600, 300, 200);
  ASSERT_TRUE(primary.ok());
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{800, 600}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{300, 200}));
}

TEST_F(PrimaryScreenTest, IsTheMonitorMarkedPrimaryAsSoonAsItIsMarked) {
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
  const TestMonitors monitors(
      display_, {{"left", 0, 0, 400, 1024, false}, {"main", 400, 100, 800, 600, true}});
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{800, 600}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{400, 100}));
}

TEST_F(PrimaryScreenTest, AMonitorMarkedPrimaryWinsOverThePrimaryOutput) {
  const TestPrimaryOutput output(display_, 800, 600);
  ASSERT_TRUE(output.ok());
  const TestMonitors monitors(display_, {{"right", 640, 300, 640, 480, true}});
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{640, 480}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{640, 300}));
}

TEST_F(PrimaryScreenTest, FollowsTheRootWhenItShrinks) {
  const TestRootSize root(display_, 800, 600);
  ASSERT_TRUE(root.ok());
  EXPECT_EQ(input_->PrimaryScreenSize(), (ScreenSize{800, 600}));
  EXPECT_EQ(input_->PrimaryScreenOrigin(), (ScreenPoint{0, 0}));
}

}  // namespace
}  // namespace dotweaver::platform
