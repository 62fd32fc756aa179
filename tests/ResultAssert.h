#pragma once
// Results in assertions: EXPECT_TRUE(Done(result)) shows the failure's message when it failed.
#include <gtest/gtest.h>

#include "platform/Failure.h"

namespace colvane::testing {

template <class T>
::testing::AssertionResult Done(const Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << FailureMessage(result.failure());
}

}  // namespace colvane::testing
