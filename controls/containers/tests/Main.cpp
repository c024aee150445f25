// One application object for all tests, on the offscreen platform.
#include "controls/containers/RzContainerClasses.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    RzControlSetStartup();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
