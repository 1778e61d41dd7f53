#pragma once

#include <gtest/gtest.h>

#include "base/result.h"

// For EXPECT_TRUE: a failure shows the error's message.
inline ::testing::AssertionResult Succeeded(const dotweaver::Result<>& result) {
  if (result.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.error().message;
}
