// The window comes back as the player left it: size, position and fullscreen go to the saved
// game when the window closes and are used when it opens. Played in a real window under a
// virtual X server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace furrow {
namespace {

namespace fs = std::filesystem;

class WindowMemoryTest : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        std::string templ = (fs::temp_directory_path() / "furrow-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    /// Runs `commands` (with FURROW standing for the game) in a shell; the exit status.
    int Shell(const std::string& commands) {
        std::ofstream(dir / "run.sh")
            << "set -e\nFURROW='" << FURROW_BINARY << " --data-dir data'\n"
            << commands;
        const std::string cmd = "cd '" + dir.string() + "' && sh run.sh >run.log 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The saved game holds exactly these lines' values (a script of expect-pref lines).
    int Expect(const std::string& prefs) {
        std::ofstream(dir / "expect.txt") << prefs;
        return Shell("$FURROW --headless --script expect.txt\n");
    }
};

TEST_F(WindowMemoryTest, SizePositionAndFullscreenComeBack) {
    std::ofstream(dir / "set.txt") << "pref WindowWidth int 800\npref WindowHeight int 600\n"
                                      "pref WindowX int 10\npref WindowY int 20\n";
    const std::string xvfb = "xvfb-run -a -s '-screen 0 1280x720x24' ";
    ASSERT_EQ(Shell("$FURROW --headless --script set.txt\n" + xvfb +
                    "$FURROW --level checkpoint:0 --frames 3\n"),
              0);
    EXPECT_EQ(Expect("expect-pref WindowWidth 800\nexpect-pref WindowHeight 600\n"
                     "expect-pref WindowX 10\nexpect-pref WindowY 20\n"
                     "expect-pref WindowFullscreen 0\n"),
              0)
        << "the stored window did not open as stored";

    // Fullscreen is kept, and so is the windowed size to come back to.
    ASSERT_EQ(Shell(xvfb + "$FURROW --level checkpoint:0 --frames 3 --fullscreen\n"), 0);
    EXPECT_EQ(Expect("expect-pref WindowFullscreen 1\nexpect-pref WindowWidth 800\n"), 0);

    // Values no display can show: the window still opens, within the screen and centred.
    std::ofstream(dir / "set.txt") << "pref WindowWidth int 100000\npref WindowHeight int 5\n"
                                      "pref WindowX int -99999\npref WindowFullscreen int 0\n";
    ASSERT_EQ(Shell("$FURROW --headless --script set.txt\n" + xvfb +
                    "$FURROW --level checkpoint:0 --frames 3\n"),
              0);
    EXPECT_EQ(Expect("expect-pref WindowWidth 1280\nexpect-pref WindowHeight 270\n"
                     "expect-pref WindowX 0\nexpect-pref WindowY 225\n"),
              0);
}

}  // namespace
}  // namespace furrow
