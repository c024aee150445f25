// One application object for all tests, on the offscreen platform.
#include "TestQueue.h"
#include "controls/base/RzCommonColors.h"
#include "controls/containers/RzContainerClasses.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>

namespace {

class TTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ++TestsEnded(); }
};

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    // The windows' form files name the control set's classes.
    RzCommonInitialize();
    RzRegisterContainerClasses();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TTestEnd);
    return RUN_ALL_TESTS();
}
