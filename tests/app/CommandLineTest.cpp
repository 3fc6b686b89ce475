/*
 * Checks the command line at two levels: the parser and the generated option texts are called
 * directly, and the built executable is run through a shell for its exit status and output. The
 * option table itself drives two of the tests, so a new row is covered as soon as it is added. In
 * the runs here status 0 means the work was done, 2 that an option, level name or script was
 * refused, and 1 that the content folder or level could not be used.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CommandLine.h"
#include "app/OptionDocs.h"
#include "app/OptionTable.h"

namespace furrow {
namespace {

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string errorFragment;
    };
    // The fragment is looked for only in rows that must fail. The long numbers sit on the limits:
    // 9223372036854775808 is 2^63, one past the largest signed 64-bit value, and
    // 18446744073709551615 is 2^64 - 1, the largest unsigned one, so that seed passes and the next
    // number up does not.
    const Case cases[] = {
        {{"--headless", "--frames", "5"}, true, ""},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "-3"}, false, "whole number"},
        {{"--frames", "ten"}, false, "whole number"},
        {{"--level", "checkpoint"}, false, "MODE:INDEX"},
        {{"--ads", "sometimes"}, false, "fill, nofill or offline"},
        {{"--fly"}, false, "unknown option '--fly'"},
        {{"--seed", "7", "--data-dir", "d", "--ads", "nofill"}, true, ""},
        {{"--assets=dir", "--frames=4", "-h", "--version", "--verbose"}, true, ""},
        {{"--headless=yes"}, false, "--headless takes no value"},
        {{"--frames="}, false, "needs a value (N), not an empty one"},
        {{"-x"}, false, "unknown option '-x'"},
        {{"--autopilot=keyboard", "--autopilot=exact"}, true, ""},
        {{"--autopilot=fast"}, false, "exact or keyboard"},
        {{"--autopilot="}, false, "not an empty one"},
        // A value it may go without is never the next word.
        {{"--autopilot", "keyboard"}, false, "unknown option 'keyboard'"},
        // Numbers are refused past their range, with a sign or with anything after them.
        {{"--frames", "-0"}, false, "whole number"},
        {{"--frames", "+5"}, false, "whole number"},
        {{"--frames", "5 "}, false, "whole number"},
        {{"--frames", "9223372036854775808"}, false, "whole number"},
        {{"--seed", "18446744073709551616"}, false, "whole number"},
        {{"--seed", "-1"}, false, "whole number"},
        {{"--seed", "18446744073709551615"}, true, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = ParseCommandLine(c.args, error);
        EXPECT_EQ(cl.has_value(), c.ok) << c.args.front();
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        }
    }
    std::string error;
    // Only the first '=' splits a name from its value, so "--assets=a=b" gives "a=b". The level
    // "x:1" passes because the parser checks the MODE:INDEX shape here and not whether the mode
    // exists.
    auto cl = ParseCommandLine(
        {"--seed", "7", "--data-dir", "d", "--frames", "3", "--assets=a=b", "--level", "x:1"},
        error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->frames.value_or(0), 3);
    EXPECT_EQ(cl->assets, "a=b");
    EXPECT_EQ(cl->level, "x:1");
    // The bare option means exact driving. The "--headless" after it must still be read as an
    // option of its own and not be taken as the autopilot's value.
    for (const auto& [arg, keyboard] :
         {std::pair{"--autopilot", false}, std::pair{"--autopilot=keyboard", true}}) {
        auto pilot = ParseCommandLine({arg, "--headless"}, error);
        ASSERT_TRUE(pilot) << error;
        EXPECT_TRUE(pilot->autopilot && pilot->headless);
        EXPECT_EQ(pilot->autopilotKeyboard, keyboard) << arg;
    }
}

// "--script ''" (say, from an unset variable) is a mistake, never the option left out.
TEST(CommandLine, EveryOptionThatTakesAValueRefusesAnEmptyOne) {
    for (const OptionSpec& o : CommandLineOptions()) {
        if (!o.value) continue;
        // Both spellings are tried: the name followed by an empty word (two arguments) and the
        // name ending in '=' (one argument).
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{o.name, ""}, {std::string(o.name) + "="}}) {
            if (o.valueOptional && args.size() == 2) continue;  // its value is never the next word
            std::string error;
            EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
            // The whole message is compared. For --frames it reads "option --frames needs a value
            // (N), not an empty one".
            EXPECT_EQ(error, "option " + std::string(o.name) + " needs a value (" + o.value +
                                 "), not an empty one");
        }
    }
}

TEST(CommandLine, EveryOptionIsDocumentedAndAccepted) {
    const std::string usage = OptionDocs::Usage(), man = OptionDocs::ManPage("1.2.3");
    EXPECT_NE(man.find(".TH FURROW 6 \"\" \"furrow 1.2.3\""), std::string::npos);
    for (const OptionSpec& o : CommandLineOptions()) {
        std::string manName;
        // Man pages write a hyphen that must stay a plain minus as "\-", so "--frames" is looked
        // for as "\-\-frames", set in bold.
        for (char c : std::string(o.name)) manName += c == '-' ? "\\-" : std::string(1, c);
        EXPECT_NE(usage.find(o.name), std::string::npos) << o.name;
        EXPECT_NE(man.find("\\fB" + manName + "\\fR"), std::string::npos) << o.name;
        EXPECT_NE(OptionDocs::ReadmeList().find(o.name), std::string::npos) << o.name;
        // A value the option accepts where it takes one, so the table's rows all parse.
        std::vector<std::string> args = {o.name};
        // "1:2" fits the level's MODE:INDEX shape and also serves options that take free text. An
        // option whose value has a stricter form needs its own case here, or this test fails for
        // it.
        if (o.value && !o.valueOptional)
            args.push_back(std::string(o.name) == "--ads" ? "fill" : "1:2");
        // Indexing args[1] relies on these options having a required value, which the step above
        // has already added.
        if (std::string(o.name) == "--frames" || std::string(o.name) == "--seed") args[1] = "5";
        if (std::string(o.name) == "--window") args[1] = "800x600";
        std::string error;
        EXPECT_TRUE(ParseCommandLine(args, error)) << o.name << ": " << error;
    }
}

TEST(CommandLine, ReadmeListIsReplacedBetweenItsMarkers) {
    const std::string readme = std::string("intro\n") + OptionDocs::kReadmeBegin + "\nold\n" +
                               OptionDocs::kReadmeEnd + "\nrest\n";
    const auto updated = OptionDocs::WithReadmeList(readme);
    ASSERT_TRUE(updated);
    // The text outside the markers and the markers themselves are kept; only "old" between them is
    // replaced.
    EXPECT_EQ(*updated, std::string("intro\n") + OptionDocs::kReadmeBegin + "\n" +
                            OptionDocs::ReadmeList() + OptionDocs::kReadmeEnd + "\nrest\n");
    EXPECT_EQ(OptionDocs::WithReadmeList(*updated), updated) << "regenerating changes nothing";
    EXPECT_FALSE(OptionDocs::WithReadmeList("no markers"));
    // A begin marker with no end marker gives no result, rather than a guess at where the list
    // stops.
    EXPECT_FALSE(OptionDocs::WithReadmeList(OptionDocs::kReadmeBegin));
}

// Runs the executable with args and returns its exit status, or -1 if it did not exit normally,
// for example when a signal ended it. The shell splits args, so '' inside it arrives as an empty
// argument. Standard output and error go to the same file, and output, when given, is replaced by
// all of it.
int RunFurrow(const std::string& args, std::string* output = nullptr) {
    // One file per call: ctest runs the tests of this file side by side.
    static int calls = 0;
    // The process id keeps parallel test processes apart, and the counter keeps calls within one
    // process apart.
    const std::string file = ::testing::TempDir() + "furrow-cli-output-" +
                             std::to_string(getpid()) + "-" + std::to_string(++calls) + ".txt";
    std::string cmd = std::string(FURROW_BINARY) + " " + args + " >" + file + " 2>&1";
    int status = std::system(cmd.c_str());
    if (output) {
        std::ifstream in(file);
        output->assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitStatusOfTheExecutable) {
    std::string templ = (std::filesystem::temp_directory_path() / "furrow-cli-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so templ has to be modifiable and dir
    // is copied from it only afterwards.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::string dir = templ;
    EXPECT_EQ(RunFurrow("--help"), 0);
    EXPECT_EQ(RunFurrow("--headless --frames 3 --data-dir " + dir), 0);
    EXPECT_EQ(RunFurrow("--no-such-option"), 2);
    EXPECT_EQ(RunFurrow("--headless --frames"), 2);
    std::string output;
    EXPECT_EQ(RunFurrow("--version", &output), 0);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the version text is free.
    EXPECT_EQ(output.rfind("furrow 0.2.0", 0), 0u) << output;
    EXPECT_EQ(
        RunFurrow("--headless --frames 3 --assets " + dir + "/none --data-dir " + dir, &output), 1);
    // Compared in full, so the run must print this one line and nothing else.
    EXPECT_EQ(output, "furrow: content folder " + dir + "/none (--assets) is not a folder\n");
    std::filesystem::remove_all(dir);
}

// A run that cannot do what it was asked ends with a message and a failing status, never as an
// empty success, and no input makes it allocate without bound.
TEST(CommandLine, LevelsScriptsAndFoldersThatCannotBeUsedFailTheRun) {
    std::string templ = (std::filesystem::temp_directory_path() / "furrow-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::string dir = templ, data = " --data-dir " + dir + "/data";
    { std::ofstream(dir + "/long.txt") << "frames 1\n" << std::string(70000, 'x') << "\n"; }
    {
        std::ofstream big(dir + "/big.txt");
        const std::string lines = [] {
            std::string block;
            for (int i = 0; i < 1024; ++i) block += "frames 0\n";
            return block;
        }();
        // Writes just past the 16777216-byte limit. A block is 1024 lines of 9 bytes, 9216 bytes,
        // and the loop stops after 1821 of them, at 16782336 bytes. Each line is valid and short,
        // so only the file's size can be the reason for refusal.
        for (size_t written = 0; written <= (16u << 20); written += lines.size()) big << lines;
    }
    // Indexes count from 0 and the messages name levels from 1, so index 10 is reported as level
    // 11. /dev/zero never ends and holds no newline, so only the line limit stops the reading. In
    // long.txt the first line is fine and the second is 70000 characters, hence the ":2:" in its
    // message.
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"--level checkpoint:10", 1,
         "the level cannot start: checkpoint.json: level 11 (index 10): no such level"},
        {"--level farming:99", 1, "the level cannot start: farming.json: level 100 (index 99)"},
        {"--level freemode:7", 2, "free mode has one area; use freemode:0"},
        {"--level checkpoint:2147483647", 2, "a mode has at most 200 levels"},
        {"--script /dev/zero", 2, "/dev/zero:1: the line is longer than 65536 bytes; refused"},
        {"--script " + dir + "/big.txt", 2, "big.txt:0: the script file: larger than 16777216"},
        {"--script " + dir, 2, "the script file: cannot be read: it is a folder, not a file"},
        {"--script " + dir + "/long.txt", 2, "long.txt:2: the line is longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(RunFurrow("--headless --frames 3 " + c.args + data, &output), c.status) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
    }
    std::string output;
    for (const char* option : {"--data-dir", "--script", "--demo", "--record", "--replay"}) {
        // The quotes are for the shell, which hands the program an empty argument; without them
        // the option would simply be the last word.
        EXPECT_EQ(RunFurrow(std::string("--headless --frames 3 ") + option + " ''", &output), 2)
            << option;
        EXPECT_NE(output.find("option " + std::string(option) + " needs a value"),
                  std::string::npos)
            << output;
    }
    // The last checkpoint level still starts, which places the limit between index 9 here and
    // index 10 in the table above.
    EXPECT_EQ(RunFurrow("--headless --frames 3 --level checkpoint:9" + data), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

TEST(CommandLine, WindowSizeIsWidthByHeightWithinBounds) {
    struct Case {
        const char* value;
        bool ok;
    };
    // 4294967616x4294967536 is 2^32 + 320 by 2^32 + 240, which would turn into 320x240 if the
    // numbers were cut to 32 bits, so it must be refused by range. 16384 is the largest side
    // accepted and 16385 is refused. Signs, spaces and a third number fail even when the rest is a
    // good size.
    for (const Case& c :
         {Case{"800x600", true}, Case{"1920x1080", true}, Case{"800x", false},
          Case{"100x100", false}, Case{"800x600x2", false}, Case{"axb", false},
          Case{"800 x 600", false}, Case{"4294967616x4294967536", false}, Case{"+800x600", false},
          Case{"800x-600", false}, Case{" 800x600", false}, Case{"800x600 ", false},
          Case{"16384x16384", true}, Case{"16385x600", false}}) {
        std::string error;
        auto cl = ParseCommandLine({"--window", c.value}, error);
        EXPECT_EQ(cl.has_value(), c.ok) << c.value;
        if (cl && c.ok) {
            EXPECT_GT(cl->windowWidth, 0);
        }
    }
    std::string error;
    auto cl = ParseCommandLine({"--window=800x600"}, error);
    ASSERT_TRUE(cl);
    // The two sides differ, so a swap of width and height would show.
    EXPECT_EQ(cl->windowWidth, 800);
    EXPECT_EQ(cl->windowHeight, 600);
}

}  // namespace
}  // namespace furrow
