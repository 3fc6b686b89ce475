// A recorded run plays back to the same end: an autopilot run of a checkpoint level is recorded,
// then replayed on a fresh saved game, headless and in the window, and the result screen, the
// Cash, the tractor's position and the consent answer come out the same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace furrow {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    /// The run's last "end of run:" line.
    std::string end() const {
        const size_t at = out.rfind("end of run:");
        return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
    }
};

RunResult Furrow(const fs::path& dir, const std::string& args, const std::string& prefix = "") {
    const std::string cmd =
        "cd '" + dir.string() + "' && " + prefix + FURROW_BINARY + " " + args + " > out.txt 2>&1";
    RunResult r;
    const int status = std::system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "out.txt");
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "furrow-replay-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Replay, AnAutopilotRunPlaysBackToTheSameResultCashAndPosition) {
    const RunResult recorded = Furrow(dir,
                                      "--headless --data-dir a --level checkpoint:1 --autopilot "
                                      "--seed 5 --frames 3000 --record run.jsonl");
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    const std::string end = recorded.end();
    ASSERT_NE(end.find("result screen shown"), std::string::npos) << end;
    EXPECT_NE(end.find("Cash 525"), std::string::npos) << end;

    const RunResult replayed = Furrow(dir, "--headless --data-dir b --replay run.jsonl");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(replayed.end(), end);
    EXPECT_FALSE(fs::exists(dir / "b")) << "a replay keeps off the player's saved game";

    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return;
    // In the window too (a shorter run: every frame is drawn).
    ASSERT_EQ(Furrow(dir,
                     "--headless --data-dir c --level checkpoint:0 --autopilot --frames 720 "
                     "--record short.jsonl")
                  .status,
              0);
    const RunResult shortRun = Furrow(dir, "--headless --replay short.jsonl");
    const RunResult windowed =
        Furrow(dir, "--replay short.jsonl", "FURROW_NO_ERROR_BOX=1 xvfb-run -a ");
    ASSERT_EQ(windowed.status, 0) << windowed.out;
    EXPECT_EQ(windowed.end(), shortRun.end());
    EXPECT_NE(windowed.end().find("frame 720"), std::string::npos) << windowed.end();
}

TEST_F(Replay, ABrokenOrMisusedReplayIsRefusedWithItsReason) {
    std::ofstream(dir / "bad.jsonl")
        << R"({"format":"furrow-replay","version":1,"seed":"1","level":"","ads":"","prefs":{}})"
        << "\n"
        << R"({"dt":0.016,"t":3,"s":0,"b":0,"d":0,"kh":0,"kd":0,"ph":0,"pd":0})"
        << "\n";
    std::ofstream(dir / "other.jsonl") << R"({"format":"something else"})"
                                       << "\n";
    struct Case {
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {"--headless --replay bad.jsonl", "bad.jsonl: line 2: t: out of range"},
        {"--headless --replay other.jsonl", "other.jsonl: line 1: format"},
        {"--headless --replay missing.jsonl", "missing.jsonl: cannot be read"},
        {"--headless --replay bad.jsonl --level checkpoint:0", "does not go with"},
    };
    for (const Case& c : cases) {
        const RunResult r = Furrow(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    }
}

// A run from the very start plays back with the consent step as it went: an answer remembered
// from an earlier run is remembered in the replay too, and an answer the player gave on the form
// in the window is given again at the same frame, also when the replay runs headless (where the
// form would otherwise answer itself, and differently).
TEST_F(Replay, TheConsentStepPlaysBackAsItWent) {
    fs::create_directories(dir / "a");
    std::ofstream(dir / "a" / "consent.json") << R"({"status":"obtained","choice":"decline"})";
    const RunResult remembered =
        Furrow(dir, "--headless --data-dir a --frames 600 --record remembered.jsonl");
    ASSERT_EQ(remembered.status, 0) << remembered.out;
    ASSERT_NE(remembered.end().find("scene MainMenu"), std::string::npos) << remembered.end();
    ASSERT_NE(remembered.end().find("consent decline"), std::string::npos) << remembered.end();
    EXPECT_EQ(Furrow(dir, "--headless --replay remembered.jsonl").end(), remembered.end());

    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return;
    std::ofstream(dir / "answer.txt") << "expect-scene Consent\n"
                                         "wait 1.5\n"
                                         "answer \"Do not consent\"\n"
                                         "wait 9\n"
                                         "expect-scene MainMenu\n";
    const RunResult answered =
        Furrow(dir, "--data-dir b --script answer.txt --record answered.jsonl",
               "FURROW_NO_ERROR_BOX=1 xvfb-run -a ");
    ASSERT_EQ(answered.status, 0) << answered.out;
    ASSERT_NE(answered.end().find("consent decline"), std::string::npos) << answered.end();
    EXPECT_EQ(Furrow(dir, "--headless --replay answered.jsonl").end(), answered.end());
}

}  // namespace
}  // namespace furrow
