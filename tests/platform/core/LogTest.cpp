#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace furrow {
namespace {

/// What one line of each level prints on stderr with the given switches; the history always
/// keeps all four lines.
std::string Printed(bool verbose, bool quiet) {
    Log::SetVerbose(verbose);
    Log::SetQuiet(quiet);
    Log::ClearHistory();
    ::testing::internal::CaptureStderr();
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log::History(), (std::vector<std::string>{"d", "i", "w", "e"}));
    Log::SetVerbose(false);
    Log::SetQuiet(false);
    return out;
}

TEST(Log, StderrShowsFaultsAlwaysAndTheRestWhenVerbose) {
    EXPECT_EQ(Printed(false, false), "warning: w\nerror: e\n");
    EXPECT_EQ(Printed(true, false), "d\ni\nwarning: w\nerror: e\n");
    EXPECT_EQ(Printed(true, true), "error: e\n");
}

}  // namespace
}  // namespace furrow
