// Line files of outside input (scripts, replays) are read a line at a time within a limit, so a
// file or device without line breaks is refused at the limit instead of filling memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/LineReader.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

class LineReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "furrow-lines-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> ReadAll(const fs::path& file, size_t limit) {
        LineReader in(file, "the file", limit);
        std::vector<std::string> lines;
        for (std::string line; in.Read(line) == LineReader::Next::Line;) lines.push_back(line);
        return lines;
    }
    fs::path dir;
};

TEST_F(LineReaderTest, ReadsEveryLineAlsoOneWithoutABreakAndLinesAcrossItsBuffer) {
    const std::string longLine(100000, 'a');
    std::ofstream(dir / "f.txt") << "one\n\n" << longLine << "\r\nlast";
    EXPECT_EQ(ReadAll(dir / "f.txt", 200000),
              (std::vector<std::string>{"one", "", longLine + "\r", "last"}));
    std::ofstream(dir / "empty.txt");
    EXPECT_TRUE(ReadAll(dir / "empty.txt", 10).empty());
}

TEST_F(LineReaderTest, ALinePastTheLimitIsRefusedWhenItPassesIt) {
    std::ofstream(dir / "f.txt") << "12345\n123456\nnever read\n";
    LineReader in(dir / "f.txt", "the file", 5);
    std::string line;
    ASSERT_EQ(in.Read(line), LineReader::Next::Line);
    EXPECT_EQ(line, "12345");
    EXPECT_EQ(in.Read(line), LineReader::Next::TooLong);
    EXPECT_EQ(in.lineNumber(), 2u);

    // A device that never ends: stopped within the limit and one buffer of reading.
    LineReader zero("/dev/zero", "the file", 64 << 10);
    EXPECT_EQ(zero.Read(line), LineReader::Next::TooLong);
    EXPECT_LE(zero.bytesRead(), size_t(128) << 10);
}

TEST_F(LineReaderTest, MissingFilesFoldersAndOnRequestDevicesAndPipesAreRefused) {
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        LineReader::Files files;
        const char* message;
    } cases[] = {
        {dir / "missing", LineReader::Files::Any,
         "the file: cannot be read: No such file or directory"},
        {dir, LineReader::Files::Any, "the file: cannot be read: it is a folder, not a file"},
        {"/dev/zero", LineReader::Files::RegularOnly,
         "the file: cannot be read: it is not a regular file"},
        // Refused without waiting for a writer that never comes.
        {dir / "pipe", LineReader::Files::RegularOnly,
         "the file: cannot be read: it is not a regular file"},
    };
    for (const Case& c : cases) {
        try {
            LineReader in(c.file, "the file", 100, c.files);
            ADD_FAILURE() << c.file << " was opened";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace furrow
