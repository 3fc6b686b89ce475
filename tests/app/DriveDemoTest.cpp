/*
 * Runs the whole drive demo in a fresh World with standard output captured, then requires status 0
 * and each milestone line somewhere in the text; their order is not checked, and a failure prints
 * the whole output.
 */
#include <gtest/gtest.h>

#include "app/DriveDemo.h"
#include "platform/core/World.h"

namespace furrow {
namespace {

TEST(DriveDemo, TractorWithTrailerCompletesTheSquareAndPrintsItsPath) {
    World world;
    ::testing::internal::CaptureStdout();
    const int status = RunDriveDemo(world);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {"corner 1 reached", "corner 2 reached", "corner 3 reached",
                             "corner 4 reached", "square completed", "t=  1.0 x="})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
}  // namespace furrow
