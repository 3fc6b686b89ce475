/*
 * Starts the built game as a separate process through the shell and judges it by its exit status
 * and printed text, once with a script that passes and once with a path that does not exist.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace furrow {
namespace {

namespace fs = std::filesystem;

struct ScriptResult {
    // Stays -1 when the process could not be started, and is also used when it did not exit
    // normally.
    int status = -1;
    std::string output;
};

/// Runs the game headless on a script, in a fresh data folder, and collects what it prints.
ScriptResult PlayScript(const std::string& script) {
    // The process id keeps test processes running side by side out of each other's folder;
    // clearing it first drops leftovers from an earlier run with the same id.
    fs::path data = fs::temp_directory_path() / ("furrow-script-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::string cmd = std::string(FURROW_BINARY) + " --headless --ads nofill --data-dir '" +
                      data.string() + "' --script '" + script + "' 2>&1";
    ScriptResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove_all(data);
    return r;
}

TEST(ScriptRun, TheGamePlaysAScriptHeadlessAndReportsTheVerdictInItsExitStatus) {
    const std::string dir = std::string(FURROW_TESTS_DIR) + "/scripts/";
    ScriptResult ok = PlayScript(dir + "boot.txt");
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("boot.txt:6: scene GamePlay"), std::string::npos) << ok.output;

    ScriptResult missing = PlayScript(dir + "no-such-script.txt");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("the script file: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace furrow
