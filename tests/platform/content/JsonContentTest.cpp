/*
 * Checks the two layers that read JSON content: JsonFile, which turns a file into a parsed
 * document within limits on size and depth, and JsonField, which reads typed values out of that
 * document. Both report trouble by throwing ContentError, so most tests run one read through
 * FaultOf and compare the message. The messages are part of what is checked: they have to name the
 * file, and for fields also the record and the path to the value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

/// The message of the ContentError `read` throws; fails the test when it throws nothing else.
std::string FaultOf(const std::function<void()>& read) {
    // Only ContentError is caught. An exception of another type leaves this helper and gtest fails
    // the test with it.
    try {
        read();
    } catch (const ContentError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no ContentError";
    return "";
}

class JsonFileTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("furrow-json-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the path is handed out. Writing the same name again replaces the earlier content.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

TEST_F(JsonFileTest, RefusesFilesThatAreNotSmallFlatJson) {
    // The 10000 balanced brackets are well-formed, so only the depth limit can refuse them. The
    // million open braces are broken JSON as well, yet the depth fault is the one expected, so
    // depth has to be judged before parsing. The last text is valid JSON after 5242880 blanks and
    // fails on size alone.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"size\": 1e400}", "f.json: not valid JSON: "},  // past double range
        {"{\"size\": -1e400}", "f.json: not valid JSON: "},
        {"{\"a\": [1, 2", "f.json: not valid JSON: "},
        {"", "f.json: not valid JSON: "},
        {std::string(10000, '[') + std::string(10000, ']'), "f.json: nested deeper than 16"},
        {std::string(1000000, '{'), "f.json: nested deeper than 16"},
        {std::string(5u << 20, ' ') + "{}", "f.json: larger than 4194304 bytes"},
    };
    // rfind with position 0 tests whether the message starts with the fault, since the parser's
    // own words may follow it.
    for (const auto& c : cases) {
        const auto file = Write("f.json", c.text);
        EXPECT_EQ(FaultOf([&] { JsonFile::Load(file); }).rfind(c.fault, 0), 0u)
            << c.text.substr(0, 40);
    }
}

TEST_F(JsonFileTest, CountsDepthOutsideStringsOnly) {
    // The outer record, the list and the inner record make 3. The escaped quote does not end the
    // string, so the closing brackets after it do not count either.
    EXPECT_EQ(JsonFile::Depth(R"({"a": [1, {"b": "[[[{{{\"]]]"}]})"), 3);
    // A hundred brackets would be far past the limit of 16 if those inside a string were counted.
    const std::string deepAsText = "{\"t\": \"" + std::string(100, '[') + "\"}";
    EXPECT_EQ(JsonFile::Load(Write("t.json", deepAsText))["t"].get<std::string>().size(), 100u);
    // The shipped files nest at most six deep.
    const std::string sixDeep = "[[[[[[1]]]]]]";
    EXPECT_NO_THROW(JsonFile::Parse(sixDeep, "six.json"));
}

TEST_F(JsonFileTest, NamesFilesThatCannotBeRead) {
    // The message carries the bare file name, not the temporary path that was passed in.
    EXPECT_EQ(FaultOf([&] { JsonFile::Load(dir / "absent.json"); }),
              "absent.json: cannot be read: No such file or directory");
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_EQ(FaultOf([&] { JsonFile::Load(dir / "folder.json"); }),
              "folder.json: cannot be read: it is a folder, not a file");
    // A device that never ends is cut off at the limit instead of read into memory.
    EXPECT_EQ(FaultOf([&] { JsonFile::ReadText("/dev/zero", "zero", 1000); }),
              "zero: larger than 1000 bytes; refused");
}

TEST(JsonField, ReadsEveryKindOfFieldInOneLine) {
    const auto root = nlohmann::json::parse(R"({
        "count": 3, "speed": 2.5, "on": true, "name": "Barn", "paint": "#A0b1C2",
        "mode": "fill", "none": null, "items": [{"x": 1}, {"x": 2}]})");
    const JsonField doc(root, "t.json");
    EXPECT_EQ(doc.Int("count", 0, 10), 3);
    // The fourth argument is the fallback for a field that is not given.
    EXPECT_EQ(doc.Int("missing", 0, 10, 7), 7);
    EXPECT_EQ(doc.Int("none", 0, 10, 7), 7);  // null counts as not given
    EXPECT_DOUBLE_EQ(doc.Number("speed", 0, 10), 2.5);
    // A whole number is accepted where any number is asked for, but not the other way round, as
    // the "half" case in the next test shows.
    EXPECT_DOUBLE_EQ(doc.Number("count", 0, 10), 3);
    EXPECT_TRUE(doc.Bool("on"));
    EXPECT_EQ(doc.Text("name"), "Barn");
    EXPECT_EQ(doc.Color("paint"), "#A0b1C2");
    EXPECT_EQ(doc.Choice("mode", {"fill", "nofill"}), "fill");
    const JsonField items = doc.List("items", 1, 5);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.Item(1).Int("x", 0, 9), 2);
    // A minimum of 0 lets an absent list read as empty. With a minimum of 1 the same absence is a
    // fault.
    EXPECT_EQ(doc.List("absent", 0, 5).size(), 0u);
}

TEST(JsonField, TurnsEveryWrongValueIntoOneMessageNamingRecordAndField) {
    // The large numbers catch a value cut down to 32 bits before its range check: 2147483648 would
    // turn negative and be called too small, and -9223372036854775808 would become 0 and pass as
    // being within 0 to 100.
    const auto root = nlohmann::json::parse(R"({
        "big": 2147483648, "huge": 18446744073709551615, "neg": -9223372036854775808,
        "half": 2.5, "text": "x", "flag": 1, "nul": null, "list": [1, 2, 3],
        "deep": {"pos": [0, "a"]}, "paints": ["", "x", "red", "#12", "#12345G", "#1234567"]})");
    // The record label takes the place of the plain file name as the prefix. If it were added to
    // it, the messages would start with "f.json" twice.
    const JsonField doc = JsonField(root, "f.json").AsRecord("f.json: level 2 (index 1)");
    const std::string at = "f.json: level 2 (index 1): ";
    const struct {
        std::function<void()> read;
        std::string fault;
    } cases[] = {
        {[&] { doc.Int("big", 0, 100); }, "big: must be at most 100"},
        {[&] { doc.Int("huge", 0, 100); }, "huge: must be at most 100"},
        {[&] { doc.Int("neg", 0, 100); }, "neg: must be at least 0"},
        {[&] { doc.Int("half", 0, 100); }, "half: expected a whole number"},
        {[&] { doc.Int("text", 0, 100); }, "text: expected a whole number"},
        {[&] { doc.Int("nul", 0, 100); }, "nul: missing"},
        {[&] { doc.Int("absent", 0, 100); }, "absent: missing"},
        {[&] { doc.Number("text", 0, 1); }, "text: expected a number"},
        {[&] { doc.Number("big", 0, 1e6); }, "big: must be at most 1e+06"},
        {[&] { doc.Bool("flag"); }, "flag: expected true or false"},
        {[&] { doc.Text("flag"); }, "flag: expected a text"},
        {[&] {
             doc.Choice("text", {"a", "b"});
         },
         "text: \"x\" is not one of a, b"},
        {[&] { doc.List("list", 0, 2); }, "list: 3 items; at most 2 allowed"},
        {[&] { doc.List("list", 4, 9, "point"); }, "list: needs at least 4 points"},
        {[&] { doc.List("text", 0, 2); }, "text: expected a list"},
        {[&] { doc.List("absent", 1, 2); }, "absent: missing"},
        {[&] { doc["deep"]["pos"].Item(1).Number(0, 1); }, "deep.pos.1: expected a number"},
        {[&] { doc["text"]["inner"]; }, "text: expected a record {...}"},
    };
    for (const auto& c : cases) EXPECT_EQ(FaultOf(c.read), at + c.fault);
    // The list itself is within its limits, so the faults come from the entries: empty, no hash
    // sign, a colour word, too few digits, a digit that is not hexadecimal, and one digit too
    // many.
    const JsonField paints = doc.List("paints", 0, 9);
    for (size_t i = 0; i < paints.size(); ++i)
        EXPECT_NE(FaultOf([&] { paints.Item(i).Color(); }).find("expected a colour \"#RRGGBB\""),
                  std::string::npos)
            << i;
}

TEST(JsonField, RefusesTextsPastTheLimit) {
    const auto root = nlohmann::json{{"name", std::string(5000, 'a')}};
    EXPECT_EQ(FaultOf([&] { JsonField(root, "f.json").Text("name"); }),
              "f.json: name: text longer than 4096 bytes");
}

}  // namespace
}  // namespace furrow
