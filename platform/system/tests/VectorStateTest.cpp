#include "platform/system/VectorState.h"
#include "platform/testing/UpperVectorState.h"

#include <gtest/gtest.h>

// Left in use, the upper halves stay so until cleared; clearing twice is harmless.
TEST(VectorState, ClearingLeavesTheUpperHalvesFree)
{
    if (!DirtyUpperVectorState())
        GTEST_SKIP() << "no AVX on this processor";
    if (!UpperVectorStateInUse())
        GTEST_SKIP() << "this processor does not tell which state is in use";
    EXPECT_TRUE(UpperVectorStateInUse());
    ClearUpperVectorState();
    EXPECT_FALSE(UpperVectorStateInUse());
    ClearUpperVectorState();
    EXPECT_FALSE(UpperVectorStateInUse());
}
