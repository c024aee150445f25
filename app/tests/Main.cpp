// One application object for all tests, on the offscreen platform.
#include "TestQueue.h"
#include "app/utMain/ProgramStartup.h"

#include <gtest/gtest.h>

namespace {

class TTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ++TestsEnded(); }
};

}  // namespace

int main(int argc, char** argv)
{
    TProgramStartup startup(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TTestEnd);
    return RUN_ALL_TESTS();
}
