#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop_input.h"

namespace dotweaver::platform {
namespace {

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
  const auto opened = OpenDesktopInput();
  ASSERT_FALSE(opened.ok());
  const Error& error = opened.error();
  EXPECT_EQ(error.cause, ErrorCause::kNoDisplay);
  EXPECT_NE(error.message, "");
  EXPECT_EQ(error.message.find('\n'), std::string::npos) << error.message;
  if (GetParam() != nullptr) {
    EXPECT_NE(error.message.find(GetParam()), std::string::npos) << error.message;
  }
}

// A display number whose socket nothing listens on, and no DISPLAY at all.
INSTANTIATE_TEST_SUITE_P(Displays, OpenFailureTest, ::testing::Values(":59999", nullptr));

TEST(OpenTest, GivesABackendOnTheDisplay) {
  const auto opened = OpenDesktopInput();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  EXPECT_NE(opened.value(), nullptr);
}

}  // namespace
}  // namespace dotweaver::platform
