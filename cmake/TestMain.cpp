#include "platform/tests/TestRunHome.h"

#include <gtest/gtest.h>

#include <cstdio>

// The test main of folders whose tests need no widgets: the run keeps what
// it writes in a home of its own.
int main(int argc, char** argv)
{
    const CTestRunHome home(argv[0]);
    if (!home.IsValid()) {
        std::fprintf(stderr, "The run's own home could not be made in the temporary folder.\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
