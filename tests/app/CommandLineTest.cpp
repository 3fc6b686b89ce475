#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace furrow {
namespace {

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string errorFragment;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "5"}, true, ""},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "-3"}, false, "whole number"},
        {{"--frames", "ten"}, false, "whole number"},
        {{"--level", "checkpoint"}, false, "MODE:INDEX"},
        {{"--ads", "sometimes"}, false, "fill, nofill or offline"},
        {{"--fly"}, false, "unknown option '--fly'"},
        {{"--seed", "7", "--data-dir", "d", "--ads", "nofill"}, true, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = ParseCommandLine(c.args, error);
        EXPECT_EQ(cl.has_value(), c.ok) << c.args.front();
        if (!c.ok) EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
    std::string error;
    auto cl = ParseCommandLine({"--seed", "7", "--data-dir", "d", "--frames", "3"}, error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->frames.value_or(0), 3);
}

int RunFurrow(const std::string& args) {
    std::string cmd = std::string(FURROW_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitStatusOfTheExecutable) {
    std::string templ = (std::filesystem::temp_directory_path() / "furrow-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::string dir = templ;
    EXPECT_EQ(RunFurrow("--help"), 0);
    EXPECT_EQ(RunFurrow("--headless --frames 3 --data-dir " + dir), 0);
    EXPECT_EQ(RunFurrow("--no-such-option"), 2);
    EXPECT_EQ(RunFurrow("--headless --frames"), 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow
