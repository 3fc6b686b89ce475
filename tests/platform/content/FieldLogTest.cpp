/*
 * Checks the log of which JSON fields a loader reads, with their type, bounds, presence and
 * default. While a Recording is alive, reads through JsonField are noted under the kind it names;
 * a Shape sends the reads below its path to a kind of its own. The log outlives the recording and
 * is then searched by kind and by folded path, in which list indices are written as [].
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/FieldLog.h"
#include "platform/content/JsonField.h"

namespace furrow {
namespace {

using Presence = FieldLog::Presence;

// The path has to be given in folded form, such as "crates[].mass". Null means that either the
// kind or the field is absent; otherwise the pointer leads into the log and is good only while the
// log lives.
const FieldLog::Field* FieldOf(const FieldLog& log, const std::string& kind,
                               const std::string& path) {
    const FieldLog::Kind* k = log.Find(kind);
    if (!k) return nullptr;
    for (const FieldLog::Field& f : k->fields)
        if (f.path == path) return &f;
    return nullptr;
}

/// A small loader in the way the game's loaders read: a list of records, a table keyed by the
/// author's names, and a record read in two places as a shape.
void ReadCrates(const nlohmann::json& root) {
    const JsonField doc(root, "crates.json");
    const JsonField list = doc.List("crates", 1, 8, "crate");
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonField c = list.Item(i);
        // No default is given here, which is what makes the field required; the reads below that
        // carry one are noted as optional.
        c.Text("label");
        c.Number("mass", 1, 5000, 20);
        c.Color("paint", "#A0522D");
        c.Choice("wood", {"oak", "pine"}, "pine");
        c.Bool("stacked", false);
    }
    const JsonField looks = doc["looks"];
    // The raw object is walked only for its keys. Reading each value through Entry files them all
    // under the one path "looks.<name>" instead of one path per name.
    for (const auto& [name, unused] : looks.raw().items()) {
        const JsonField look = looks.Entry(name);
        // Must be a named variable: the shape lasts until the end of this loop pass, so the read
        // of "shine" falls within it and goes to the kind "look".
        const FieldLog::Shape shape(look.docPath(), "look");
        look.Int("shine", 0, 3, 1);
    }
}

// Between them the records leave out every optional field at least once: the second crate has no
// mass, the first no paint, neither has wood or stacked, and "bright" is empty.
const nlohmann::json kCrates = nlohmann::json::parse(R"({
    "crates": [{"label": "a", "mass": 30}, {"label": "b", "paint": "#FFFFFF"}],
    "looks": {"dull": {"shine": 0}, "bright": {}}
})");

TEST(FieldLog, NotesNothingUnlessARecordingIsOpen) {
    FieldLog log;
    ReadCrates(kCrates);
    EXPECT_FALSE(FieldLog::On());
    {
        // Opening a recording is enough to create its kind. Nothing is read inside this block, so
        // the kind must stay without fields despite the loads before and after it.
        const FieldLog::Recording on(log, "crates.json");
        EXPECT_TRUE(FieldLog::On());
    }
    EXPECT_FALSE(FieldLog::On());
    ReadCrates(kCrates);
    ASSERT_NE(log.Find("crates.json"), nullptr);
    EXPECT_TRUE(log.Find("crates.json")->fields.empty());
}

TEST(FieldLog, NotesTypeBoundsAndDefaultOfEveryRead) {
    FieldLog log;
    {
        const FieldLog::Recording on(log, "crates.json");
        ReadCrates(kCrates);
    }
    // An empty bounds or fallback string means that none may be noted at all.
    const struct {
        std::string kind, path, type, bounds;
        Presence presence;
        std::string fallback;
    } cases[] = {
        {"crates.json", "crates", "list", "1..8 items", Presence::Required, ""},
        {"crates.json", "crates[].label", "text", "", Presence::Required, ""},
        {"crates.json", "crates[].mass", "number", "1..5000", Presence::Optional, "20"},
        // Left out of every crate, and noted with its default all the same.
        {"crates.json", "crates[].wood", "text", "one of oak, pine", Presence::Optional,
         "\"pine\""},
        {"crates.json", "crates[].stacked", "true or false", "", Presence::Optional, "false"},
        {"crates.json", "crates[].paint", "colour", "", Presence::Optional, "\"#A0522D\""},
        {"crates.json", "looks.<name>", "look", "", Presence::Unknown, ""},
        {"look", "shine", "whole number", "0..3", Presence::Optional, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.path);
        const FieldLog::Field* f = FieldOf(log, c.kind, c.path);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        EXPECT_EQ(f->bounds.empty() ? "" : f->bounds.front(), c.bounds);
        // Both crates read the same fields with the same bounds, and equal bounds are kept once,
        // not once per record.
        EXPECT_EQ(f->bounds.size(), c.bounds.empty() ? 0u : 1u);
        EXPECT_EQ(f->presence, c.presence);
        EXPECT_EQ(f->fallbacks.empty() ? "" : f->fallbacks.front(), c.fallback);
        EXPECT_FALSE(f->mixedPresence);
    }
    EXPECT_TRUE(log.Find("look")->shape);
    EXPECT_EQ(FieldOf(log, "crates.json", "looks.<name>.shine"), nullptr)
        << "a shape's fields are its own";
}

TEST(FieldLog, KeepsReadsThatDisagreeAndShapesReadOnTheSameValue) {
    FieldLog log;
    {
        const FieldLog::Recording on(log, "file");
        // The three indices fold to the one path "a[].b". The bounds 0..1 come twice and are kept
        // once beside 0..2, the required read adds no default, and the two kinds of presence set
        // mixedPresence.
        FieldLog::Note("a.0.b", {"number", "0..1", Presence::Optional, "0"});
        FieldLog::Note("a.1.b", {"number", "0..2", Presence::Required, ""});
        FieldLog::Note("a.2.b", {"number", "0..1", Presence::Optional, "1"});
        const FieldLog::Shape point("p", "point", Presence::Required);
        FieldLog::Note("p.x", {"number", "", Presence::Required, ""});
        // The second shape on the same path does not replace the first: "p" keeps the type
        // "point", which lists "pose" among its includes. The later read of yaw goes to the inner
        // shape only.
        const FieldLog::Shape pose("p", "pose");  // the same value: a point is a pose and more
        FieldLog::Note("p.yaw", {"number", "", Presence::Optional, "0"});
    }
    const FieldLog::Field* b = FieldOf(log, "file", "a[].b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bounds, (std::vector<std::string>{"0..1", "0..2"}));
    EXPECT_EQ(b->fallbacks, (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(b->mixedPresence);
    EXPECT_EQ(FieldOf(log, "file", "p")->type, "point");
    EXPECT_NE(FieldOf(log, "point", "x"), nullptr);
    EXPECT_NE(FieldOf(log, "pose", "yaw"), nullptr);
    EXPECT_EQ(FieldOf(log, "point", "yaw"), nullptr);
    EXPECT_EQ(log.Find("point")->includes, (std::vector<std::string>{"pose"}));
}

TEST(FieldLog, FoldsIndicesAndShowsNumbersShort) {
    EXPECT_EQ(FieldLog::Fold("levels.2.checkPoints.10.size"), "levels[].checkPoints[].size");
    EXPECT_EQ(FieldLog::Fold("roads.0.points.3.1"), "roads[].points[][]");
    // Only a path part made wholly of digits is an index; a digit inside a name stays.
    EXPECT_EQ(FieldLog::Fold("x2.y"), "x2.y");
    EXPECT_EQ(FieldLog::Range(0.5, 1e6), "0.5..1000000");
    EXPECT_EQ(FieldLog::Range(-5000, 0.001), "-5000..0.001");
    // As a double, 0.85f is about 0.850000024, so the text has to be made short enough to hide the
    // float's rounding.
    EXPECT_EQ(FieldLog::Shown(0.85f), "0.85");
}

}  // namespace
}  // namespace furrow
