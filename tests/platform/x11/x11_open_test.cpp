#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop_input.h"

namespace dotweaver::platform {
namespace {

struct OpenFailure {
  const char* display;  // nullptr: DISPLAY unset
  const char* message;  // the start-up error the user reads
};

class OpenFailureTest : public ::testing::TestWithParam<OpenFailure> {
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
  if (GetParam().display == nullptr) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", GetParam().display, 1);
  }
  const auto opened = OpenDesktopInput();
  ASSERT_FALSE(opened.ok());
  const Error& error = opened.error();
  EXPECT_EQ(error.cause, ErrorCause::kNoDisplay);
  EXPECT_EQ(error.message, GetParam().message);
}

// A display number whose socket nothing listens on, and no DISPLAY at all.
INSTANTIATE_TEST_SUITE_P(
    Displays, OpenFailureTest,
    ::testing::Values(OpenFailure{":59999", "Не удалось подключиться к экрану X11 «:59999»."},
                      OpenFailure{
                          nullptr,
                          "Не удалось подключиться к экрану X11: переменная DISPLAY не задана."}));

TEST(OpenTest, GivesABackendOnTheDisplay) {
  const auto opened = OpenDesktopInput();
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  EXPECT_NE(opened.value(), nullptr);
}

}  // namespace
}  // namespace dotweaver::platform
