#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop_input.h"
#include "platform/x11/x11_input.h"
#include "test_display.h"
#include "test_primary_output.h"

namespace dotweaver::platform {
namespace {

// with_xvfb's screen: 1280 by 1024, one RandR output, no primary output.
class PrimaryScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.ok()); }

  ScreenSize BackendScreenSize() {
    std::string error;
    auto input = OpenDesktopInput(error);
    if (input == nullptr) {
      ADD_FAILURE() << error;
      return {};
    }
    return input->PrimaryScreenSize();
  }

  TestDisplay display_;
};

TEST_F(PrimaryScreenTest, IsTheRootWindowWithoutAPrimaryOutput) {
  EXPECT_EQ(BackendScreenSize(), (ScreenSize{1280, 1024}));
}

TEST_F(PrimaryScreenTest, IsThePrimaryOutputNotTheRootWindow) {
  const TestPrimaryOutput primary(display_, 800, 600);
  ASSERT_TRUE(primary.ok());
  EXPECT_EQ(BackendScreenSize(), (ScreenSize{800, 600}));
}

class OpenFailureTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("DISPLAY")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) setenv("DISPLAY", saved_->c_str(), 1);
  }
  std::optional<std::string> saved_;
};

TEST_P(OpenFailureTest, GivesNoBackendAndOneLineOfError) {
  if (GetParam() == nullptr) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", GetParam(), 1);
  }
  std::string error;
  EXPECT_EQ(OpenDesktopInput(error), nullptr);
  EXPECT_NE(error, "");
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  if (GetParam() != nullptr) {
    EXPECT_NE(error.find(GetParam()), std::string::npos) << error;
  }
}

// A display number whose socket nothing listens on, and no DISPLAY at all.
INSTANTIATE_TEST_SUITE_P(Displays, OpenFailureTest, ::testing::Values(":59999", nullptr));

}  // namespace
}  // namespace dotweaver::platform
