#pragma once

#include <gtest/gtest.h>

#include "base/result.h"

namespace dotweaver {

// For EXPECT_TRUE: a failure shows the error's message.
inline ::testing::AssertionResult Succeeded(const Result<>& result) {
  if (result.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.error().message;
}

}  // namespace dotweaver
