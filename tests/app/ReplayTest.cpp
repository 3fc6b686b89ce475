// A recorded run plays back to the same end: an autopilot run of a checkpoint level is recorded,
// then replayed on a fresh saved game, headless and in the window, and the result screen, the
// Cash, the tractor's position and the consent answer come out the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/FurrowRun.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

using test::Furrow;
using test::RunResult;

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
    const std::string start =
        R"({"format":"furrow-replay","version":1,"seed":"1","level":"","ads":"","prefs":{}})";
    const std::string frame = R"({"dt":0.016,"t":0,"s":0,"b":0,"d":0,"kh":0,"kd":0,"ph":0,"pd":0})";
    auto startWith = [&](const std::string& from, const std::string& to) {
        std::string line = start;
        return line.replace(line.find(from), from.size(), to);
    };
    auto frameWith = [&](const std::string& from, const std::string& to) {
        std::string line = frame;
        return line.replace(line.find(from), from.size(), to);
    };
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"bad.jsonl", start + "\n" + frameWith(R"("t":0)", R"("t":3)") + "\n"},
        {"other.jsonl", R"({"format":"something else"})"
                        "\n"},
        // A number past its field's range is refused, never wrapped into it.
        {"cash.jsonl", startWith(R"("prefs":{})", R"("prefs":{"Cash":4294967297})") + "\n"},
        {"negative-seed.jsonl", startWith(R"("seed":"1")", R"("seed":"-1")") + "\n"},
        {"spaced-seed.jsonl", startWith(R"("seed":"1")", R"("seed":" 1")") + "\n"},
        {"huge-seed.jsonl", startWith(R"("seed":"1")", R"("seed":"18446744073709551617")") + "\n"},
        {"fraction.jsonl", startWith(R"("version":1)", R"("version":1.5)") + "\n"},
        {"half-flag.jsonl", start + "\n" + frameWith(R"("d":0)", R"("d":0.5)") + "\n"},
        {"keys.jsonl", start + "\n" + frameWith(R"("kh":0)", R"("kh":36028797018963968)") + "\n"},
        {"no-breaks.jsonl", std::string(70000, ' ')},
    };
    for (const auto& f : files) std::ofstream(dir / f.name) << f.text;
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {"--headless --replay bad.jsonl", "bad.jsonl: line 2: t: out of range"},
        {"--headless --replay other.jsonl", "other.jsonl: line 1: format"},
        {"--headless --replay missing.jsonl", "missing.jsonl: cannot be read"},
        {"--headless --replay bad.jsonl --level checkpoint:0", "does not go with"},
        {"--headless --replay cash.jsonl", "cash.jsonl: line 1: prefs: Cash: out of range"},
        {"--headless --replay negative-seed.jsonl", "line 1: seed: not a whole number"},
        {"--headless --replay spaced-seed.jsonl", "line 1: seed: not a whole number"},
        {"--headless --replay huge-seed.jsonl", "line 1: seed: not a whole number"},
        {"--headless --replay fraction.jsonl", "line 1: format: not a furrow replay"},
        {"--headless --replay half-flag.jsonl", "line 2: d: not a whole number"},
        {"--headless --replay keys.jsonl", "line 2: kh: out of range"},
        // Refused at the line limit, and a device or a pipe before anything is read.
        {"--headless --replay no-breaks.jsonl", "line 1: longer than 65536 bytes; refused"},
        {"--headless --replay /dev/zero", "/dev/zero: cannot be read: it is not a regular file"},
        {"--headless --replay pipe", "pipe: cannot be read: it is not a regular file"},
    };
    for (const Case& c : cases) {
        const RunResult r = Furrow(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.args << ": " << r.out;
    }
}

// A recording that cannot be written whole fails the run at the first write refused, with the
// reason, instead of ending as a success with nothing (or half a run) recorded.
TEST_F(Replay, ARecordingThatCannotBeWrittenFailsTheRun) {
    const struct {
        const char* file;
        const char* reason;
    } refused[] = {
        {"/dev/full", "cannot write the replay file '/dev/full': No space left on device"},
        {"/proc/version", "cannot write the replay file '/proc/version'"},
        {"no-folder/run.jsonl", "cannot write the replay file 'no-folder/run.jsonl': No such file"},
    };
    for (const auto& c : refused) {
        const RunResult r =
            Furrow(dir, std::string("--headless --data-dir a --frames 30 --record ") + c.file);
        EXPECT_NE(r.status, 0) << c.file;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.file << ": " << r.out;
    }

    // The disk refuses more after a while: the run stops at that frame and fails. (A file size
    // limit stands for a full disk; its signal is ignored so that writes fail instead.)
    const RunResult cut = Furrow(dir,
                                 "--headless --data-dir b --level checkpoint:0 --frames 3000 "
                                 "--record cut.jsonl",
                                 "trap '' XFSZ; ulimit -f 100; ");
    EXPECT_EQ(cut.status, 1) << cut.out;
    EXPECT_NE(cut.out.find("cannot write the replay file 'cut.jsonl': File too large; the "
                           "recording stops after frame "),
              std::string::npos)
        << cut.out;
    EXPECT_EQ(cut.end().find("end of run: frame 3000"), std::string::npos) << cut.end();
    EXPECT_LT(fs::file_size(dir / "cut.jsonl"), 110u << 10);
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
