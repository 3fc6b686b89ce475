// Numbers typed on the command line, in scripts and in replays are read strictly: a number that
// does not fit is refused rather than wrapped into range, and nothing but the number is taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/NumberText.h"

namespace furrow {
namespace {

TEST(NumberText, WholeNumbersAreTheWholeTextAndInRange) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    const Case signedCases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-7", true, -7},
        {"007", true, 7},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"5x", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : signedCases) {
        int64_t out = 99;
        EXPECT_EQ(NumberText::Whole(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 99) << c.text << ": a refused text leaves the value";
    }

    // 2^32 + 320 fits no int: it is refused, never read as 320.
    int narrow = 0;
    EXPECT_FALSE(NumberText::Whole("4294967616", narrow));
    EXPECT_FALSE(NumberText::Whole("2147483648", narrow));
    EXPECT_TRUE(NumberText::Whole("-2147483648", narrow));
    int32_t cash = 0;
    EXPECT_FALSE(NumberText::Whole("4294967297", cash));

    // No sign where the range has no negatives, not even on zero; unsigned types take none.
    int64_t count = 5;
    EXPECT_FALSE(NumberText::Whole("-0", count, int64_t(0)));
    EXPECT_FALSE(NumberText::Whole("-3", count, int64_t(0)));
    EXPECT_TRUE(NumberText::Whole("0", count, int64_t(0)));
    uint64_t seed = 0;
    EXPECT_FALSE(NumberText::Whole("-1", seed));
    EXPECT_TRUE(NumberText::Whole("18446744073709551615", seed));
    EXPECT_EQ(seed, UINT64_MAX);
    EXPECT_FALSE(NumberText::Whole("18446744073709551616", seed));

    int size = 0;
    EXPECT_FALSE(NumberText::Whole("319", size, 320, 16384));
    EXPECT_FALSE(NumberText::Whole("16385", size, 320, 16384));
    EXPECT_TRUE(NumberText::Whole("16384", size, 320, 16384));
}

TEST(NumberText, DecimalsAreFiniteAndTakeAPlusOnlyWhereAllowed) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1", true, 1},     {"-0.5", true, -0.5}, {".5", true, 0.5},   {"1e-3", true, 1e-3},
        {"2.", true, 2},    {"", false, 0},       {"nan", false, 0},   {"inf", false, 0},
        {"-inf", false, 0}, {"1e999", false, 0},  {"0x1p3", false, 0}, {"1,5", false, 0},
        {" 1", false, 0},   {"1 ", false, 0},     {"+1", false, 0},    {"1.5.2", false, 0},
    };
    for (const Case& c : cases) {
        double out = 99;
        EXPECT_EQ(NumberText::Decimal(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 99) << c.text;
    }
    float throttle = 0;
    EXPECT_TRUE(NumberText::Decimal("+1", throttle, NumberText::Plus::Allowed));
    EXPECT_EQ(throttle, 1.0f);
    EXPECT_FALSE(NumberText::Decimal("+-1", throttle, NumberText::Plus::Allowed));
    EXPECT_FALSE(NumberText::Decimal("++1", throttle, NumberText::Plus::Allowed));
    EXPECT_FALSE(NumberText::Decimal("+", throttle, NumberText::Plus::Allowed));
    // Past a float's range is refused, not made infinite.
    EXPECT_FALSE(NumberText::Decimal("1e39", throttle));
}

}  // namespace
}  // namespace furrow
