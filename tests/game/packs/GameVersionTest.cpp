// Game versions are read as the game numbers its releases and compared number by number.
#include <gtest/gtest.h>

#include "game/packs/GameVersion.h"

namespace furrow {
namespace {

// A version is one to four groups of digits parted by single dots, with nothing before, between or
// after them. The table also pins the length of a group: nine digits are read, ten are refused.
TEST(GameVersion, ReadsReleaseNumbersAndRefusesAnythingElse) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"0.2.0", true},    {"1", true},           {"0.2", true},   {"1.2.3.4", true},
        {"10.20.30", true}, {"999999999", true},   {"", false},     {"1.2.3.4.5", false},
        {"v0.2.0", false},  {"0.2.0-beta", false}, {"0..2", false}, {".2", false},
        {"2.", false},      {" 0.2.0", false},     {"-1.0", false}, {"1234567890", false},
        {"0.2.x", false},   {"+1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameVersion::Parse(c.text).has_value(), c.reads) << '"' << c.text << '"';
}

// The pairs include ones that plain text order would get wrong: as text "0.10.0" sorts before
// "0.9.0", but 10 is more than 9.
TEST(GameVersion, ComparesNumberByNumberWithMissingNumbersAsZero) {
    const struct {
        const char* older;
        const char* newer;
    } ordered[] = {
        {"0.2.0", "0.2.1"},   {"0.2.9", "0.3.0"}, {"0.9.0", "0.10.0"}, {"0.99", "1.0"},
        {"1.2.3", "1.2.3.1"}, {"0.2.0", "1"},     {"9.9.9", "10.0.0"},
    };
    for (const auto& o : ordered) {
        const auto a = GameVersion::Parse(o.older), b = GameVersion::Parse(o.newer);
        // Stops here if either text was refused, because the next lines dereference both
        // optionals.
        ASSERT_TRUE(a && b) << o.older << " " << o.newer;
        EXPECT_LT(*a, *b) << o.older << " < " << o.newer;
        EXPECT_GT(*b, *a) << o.newer << " > " << o.older;
    }
    EXPECT_EQ(GameVersion::Parse("0.2"), GameVersion::Parse("0.2.0.0"));
    // A leading zero does not count: 02 is read as 2.
    EXPECT_EQ(GameVersion::Parse("0.02.0"), GameVersion::Parse("0.2.0"));
    EXPECT_TRUE(GameVersion::Parse(GameVersion::Running())) << "the game reads its own version";
}

}  // namespace
}  // namespace furrow
