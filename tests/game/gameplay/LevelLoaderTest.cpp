/*
 * Checks that level files and the world map are read correctly, and that a broken one is refused
 * with a message naming the place at fault. Most tests build JSON text in memory: a fragment
 * holding the least a sound level needs, joined with one record under test, goes through a Parse
 * function. The result is then compared field by field, or its error is matched from the first
 * character. A few tests load the shipped files from the default directory instead, to check the
 * real content against the same rules. No state is shared between tests, but the string fragments
 * must be joined with the right commas and closing brackets.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/WorldMap.h"

namespace furrow {
namespace {

// The name is not checked here; a later test uses this to get a path to a file that does not
// exist.
std::filesystem::path ShippedFile(const char* file) { return LevelLoader::DefaultDir() / file; }

TEST(LevelLoader, ShippedFilesLoad) {
    // The ok checks are assertions that end the test, because a refused file has no levels and the
    // later indexing would run past the end.
    auto checkpoint = LevelLoader::LoadCheckpoint(ShippedFile("checkpoint.json"));
    ASSERT_TRUE(checkpoint.ok()) << checkpoint.error;
    EXPECT_EQ(checkpoint.levels.size(), 10u);
    auto farming = LevelLoader::LoadFarming(ShippedFile("farming.json"));
    ASSERT_TRUE(farming.ok()) << farming.error;
    EXPECT_GE(farming.levels.size(), 1u);
    auto transport = LevelLoader::LoadTransport(ShippedFile("transport.json"));
    ASSERT_TRUE(transport.ok()) << transport.error;
    auto free = LevelLoader::LoadFreeMode(ShippedFile("freemode.json"));
    ASSERT_TRUE(free.ok()) << free.error;
    // Free mode has no list of levels in its file, yet its one record is still delivered as
    // levels[0].
    EXPECT_GE(free.levels[0].startPos.size(), 2u);
}

TEST(LevelLoader, ReadsPosesRoutesAndTimes) {
    // The second point leaves out the time, the size and one coordinate, while the first leaves
    // out the finish flag, so the defaults are read along with the given values.
    const char* text = R"({"levels": [{
        "startPos": {"position": [1, 0, 2], "yaw": 90},
        "levelTime": 60, "levelReward": 300, "timeReward": 100,
        "checkPoints": [
            {"position": [10, 0, 0], "timeToAdd": 12, "size": [6, 4, 2]},
            {"position": [20, 0], "finish": true}
        ]}]})";
    auto file = LevelLoader::ParseCheckpoint(text, "checkpoint.json");
    ASSERT_TRUE(file.ok()) << file.error;
    const CheckpointLevelData& l = file.levels[0];
    EXPECT_EQ(l.startPos.position, Vec3(1, 0, 2));
    // A yaw of 90 degrees turns the forward direction onto +X. The comparison allows a small error
    // because the rotation is computed in floating point.
    Vec3 facing = l.startPos.rotation * Vec3::Forward();
    EXPECT_NEAR(facing.x, 1, 1e-5);
    EXPECT_EQ(l.levelTime, 60);
    ASSERT_EQ(l.checkPoints.size(), 2u);
    EXPECT_EQ(l.checkPoints[0].timeToAdd, 12);
    EXPECT_EQ(l.checkPoints[0].size, Vec3(6, 4, 2));
    EXPECT_FALSE(l.checkPoints[0].isFinishPoint);
    // A position may be given as two numbers, and the coordinate left out becomes 0: [20, 0] is
    // read as (20, 0, 0).
    EXPECT_EQ(l.checkPoints[1].pose.position, Vec3(20, 0, 0));
    EXPECT_TRUE(l.checkPoints[1].isFinishPoint);
}

// Each broken file is rejected as a whole, and the message names the file, the level and the
// field at fault.
TEST(LevelLoader, RejectsBrokenCheckpointFilesNamingFileLevelAndField) {
    // These two pieces are the inside of a level without its braces. Together they make a sound
    // level, so a case can swap out or drop one piece and leave a single fault to report.
    const std::string good =
        R"("startPos": {"position": [0, 0, 0]}, "levelTime": 60, "levelReward": 100,
           "timeReward": 50)";
    const std::string route = R"("checkPoints": [{"position": [0, 0, 9], "finish": true}])";
    struct Case {
        std::string text;
        std::string expected;
    };
    // The first case puts the fault in the second level, which shows the numbering: the level
    // counts from 1 and the index from 0. A missing list and an empty list get different messages,
    // as do a missing start pose and a start pose without a position.
    const Case cases[] = {
        {"{\"levels\": [{" + good + ", " + route +
             "}, {\"levelTime\": 60, \"levelReward\": 1, "
             "\"timeReward\": 1, " +
             route + "}]}",
         "checkpoint.json: level 2 (index 1): startPos: missing start pose"},
        {"{\"levels\": [{" + good + ", \"checkPoints\": [{\"position\": [0, 0, 9]}]}]}",
         "checkpoint.json: level 1 (index 0): checkPoints: no finish point"},
        {"{\"levels\": [{" + good + R"(, "checkPoints": [{"position": [0, 9], "finish": true},
             {"position": [0, 19], "finish": true}]}]})",
         "checkpoint.json: level 1 (index 0): checkPoints.0: a finish point before the end"},
        {"{\"levels\": [{" + good + ", \"checkPoints\": []}]}",
         "checkpoint.json: level 1 (index 0): checkPoints: empty"},
        {"{\"levels\": [{" + good + R"(, "checkPoints": [{"position": [0, 9], "timeToAdd": -5},
             {"position": [0, 19], "finish": true}]}]})",
         "checkpoint.json: level 1 (index 0): checkPoints.0.timeToAdd: must be at least 0"},
        {R"({"levels": [{"startPos": {"position": [0, 0]}, "levelReward": 1, "timeReward": 1, )" +
             route + "}]}",
         "checkpoint.json: level 1 (index 0): levelTime: missing"},
        {R"({"levels": [{"startPos": {"position": [0, 0]}, "levelTime": 9, "levelReward": 0,
             "timeReward": 0, )" +
             route + "}]}",
         "checkpoint.json: level 1 (index 0): levelReward: level reward and time reward are both "
         "0"},
        {R"({"levels": [{"startPos": {"yaw": 3}, "levelTime": 9, "levelReward": 1,
             "timeReward": 0, )" +
             route + "}]}",
         "checkpoint.json: level 1 (index 0): startPos.position: missing"},
        {R"({"levels": [{"startPos": {"position": [0, "a", 0]}, "levelTime": 9,
             "levelReward": 1, "timeReward": 0, )" +
             route + "}]}",
         "checkpoint.json: level 1 (index 0): startPos.position: expected a number"},
        {R"({"levels": []})", "checkpoint.json: levels: empty"},
        {R"({"level": []})", "checkpoint.json: levels: missing level"},
        {R"({"levels": [)", "checkpoint.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        auto file = LevelLoader::ParseCheckpoint(c.text, "checkpoint.json");
        EXPECT_FALSE(file.ok()) << c.expected;
        // The first case has a sound level before the broken one, and even that one must not be
        // handed out.
        EXPECT_TRUE(file.levels.empty());
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. The message may go on after the expected part, for instance with
        // details from the JSON reader.
        EXPECT_EQ(file.error.rfind(c.expected, 0), 0u) << "got: " << file.error;
    }
}

// Numbers past double range, deep nesting and sizes past their bounds are refused with the usual
// message instead of aborting the game or taking all memory.
TEST(LevelLoader, RefusesHostileNumbersNestingAndSizes) {
    // The level's closing brace is left off on purpose, so that a case can append more fields
    // before it closes the level itself.
    const std::string level =
        R"({"startPos": {"position": [0, 0]}, "levelTime": 100, "levelReward": 10,
            "objectiveText": ["a"], "wayPoints": [{"position": [1, 1]}],
            "introPath": [{"position": [0, 5, 0]}])";
    std::string manyLevels = "{\"levels\": [";
    // The 201 levels are all sound and each gets its missing brace here, so the count alone, one
    // over the limit of 200, is at fault.
    for (int i = 0; i < 201; ++i) manyLevels += (i ? ", " : "") + level + "}";
    manyLevels += "]}";
    // Some limits stand behind others. A side of 1000 cells fails the limit of 200 per side, while
    // 200 by 200 passes it and fails on 200 * 200 = 40000 cells. The values 4294967296 and
    // 18446744073709551615 are 2^32 and 2^64 - 1, which would turn into 0 and -1 if cut down to 32
    // bits, so the range has to be checked before any narrowing. In the last case levelReward
    // appears twice, and the later value is the one judged.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"{\"levels\": [" + level + R"(, "levelTime": 1e400}]})", "farming.json: not valid JSON"},
        {"{\"levels\": [" + level + R"(, "machines": [{"kind": "plough", "position": [0, 0],
             "x": )" +
             std::string(10000, '[') + std::string(10000, ']') + "}]}]}",
         "farming.json: nested deeper than 16 levels"},
        {manyLevels, "farming.json: levels: 201 entries; at most 200 levels are allowed"},
        {"{\"levels\": [" + level + R"(, "fields": [{"center": [0, 0], "cellsX": 1000,
             "cellsZ": 1000}]}]})",
         "farming.json: level 1 (index 0): fields.0.cellsX: must be at most 200"},
        {"{\"levels\": [" + level + R"(, "fields": [{"center": [0, 0], "cellsX": 200,
             "cellsZ": 200}]}]})",
         "farming.json: level 1 (index 0): fields.0: 40000 cells; a field has at most 1600"},
        {"{\"levels\": [" + level + R"(, "fields": [{"center": [4294967296, 0], "cellsX": 2,
             "cellsZ": 2}]}]})",
         "farming.json: level 1 (index 0): fields.0.center: beyond ±5000"},
        {"{\"levels\": [" + level + R"(, "levelReward": 18446744073709551615}]})",
         "farming.json: level 1 (index 0): levelReward: must be at most 1000000"},
    };
    for (const auto& c : cases) {
        auto file = LevelLoader::ParseFarming(c.text, "farming.json");
        EXPECT_TRUE(file.levels.empty());
        EXPECT_EQ(file.error.rfind(c.expected, 0), 0u) << "got: " << file.error;
    }
    // The shared fragment, closed with nothing added, must load. Otherwise the refusals above
    // could come from the fragment and not from the record each case adds.
    EXPECT_TRUE(LevelLoader::ParseFarming("{\"levels\": [" + level + "}]}", "farming.json").ok());
}

TEST(LevelLoader, SelectingALevelOutsideTheListNamesFileAndLevel) {
    auto file = LevelLoader::LoadCheckpoint(ShippedFile("checkpoint.json"));
    std::string why;
    // With ten levels in the file, index 9 is the last one that can be selected and index 10 is
    // the first that cannot.
    EXPECT_NE(file.Select(9, why), nullptr);
    EXPECT_EQ(file.Select(10, why), nullptr);
    EXPECT_EQ(why, "checkpoint.json: level 11 (index 10): no such level; the file has 10");
    EXPECT_EQ(file.Select(-1, why), nullptr);
    EXPECT_NE(why.find("level 0 (index -1)"), std::string::npos);
    // A stored choice at the top of the range is a level that cannot start, not an overflow.
    EXPECT_EQ(file.Select(2147483647, why), nullptr);
    // The message shows the index plus one. For 2147483647 that sum does not fit a 32-bit int, so
    // it has to be formed in a wider type to come out as 2147483648 and not as a negative number.
    EXPECT_NE(why.find("level 2147483648 (index 2147483647)"), std::string::npos);

    auto missing = LevelLoader::LoadCheckpoint(ShippedFile("nowhere.json"));
    // A file that failed to load can still be asked for a level: the answer is null, and the
    // reason is the load error instead of a complaint about the index.
    EXPECT_EQ(missing.Select(0, why), nullptr);
    // The part after the last colon is the system's wording for a missing file. The message gives
    // the bare file name without its directory.
    EXPECT_EQ(why, "nowhere.json: cannot be read: No such file or directory");
}

TEST(LevelLoader, FarmingAndTransportNeedTheirIntroAndObjectives) {
    // There is no time reward in this fragment. Farming files may leave it out, but a transport
    // file may not, so the transport text below adds one.
    const std::string base =
        R"("startPos": {"position": [0, 0]}, "levelTime": 100, "levelReward": 10)";
    struct Case {
        std::string text;
        std::string expected;
    };
    // The way points here carry no finish flag, and no case complains of that: a farming route
    // does not need one, unlike the transport route further down.
    const Case farming[] = {
        {"{\"levels\": [{" + base +
             R"(, "objectiveText": ["a"], "wayPoints": [{"position": [1, 1]}]}]})",
         "farming.json: level 1 (index 0): introPath: missing camera point"},
        {"{\"levels\": [{" + base +
             R"(, "objectiveText": ["a"], "wayPoints": [{"position": [1, 1]}],
             "introPath": [{"position": [0, 5, 0]}], "cropNumber": 3}]})",
         "farming.json: level 1 (index 0): cropNumber: child index 3"},
        {"{\"levels\": [{" + base + R"(, "wayPoints": [{"position": [1, 1]}],
             "introPath": [{"position": [0, 5, 0]}]}]})",
         "farming.json: level 1 (index 0): objectiveText: missing"},
    };
    for (const Case& c : farming) {
        auto file = LevelLoader::ParseFarming(c.text, "farming.json");
        EXPECT_EQ(file.error.rfind(c.expected, 0), 0u) << "got: " << file.error;
    }
    // This text has no trolley record either, which a transport level also needs. The expected
    // message therefore relies on the route being checked before the trolley.
    auto transport = LevelLoader::ParseTransport(
        "{\"levels\": [{" + base + R"(, "timeReward": 5, "objectiveText": ["a"],
            "introPath": [{"position": [0, 5, 0]}], "pickup": {"position": [3, 3]},
            "wayPoints": [{"position": [1, 1]}, {"position": [2, 2]}]}]})",
        "transport.json");
    EXPECT_EQ(
        transport.error.rfind("transport.json: level 1 (index 0): wayPoints: no finish point", 0),
        0u)
        << transport.error;
    // The start poses sit at the top of a free-mode file, so the message has no level number in
    // it.
    auto free = LevelLoader::ParseFreeMode(R"({"startPos": []})", "freemode.json");
    EXPECT_EQ(free.error, "freemode.json: startPos: empty; needs at least one start pose");
}

/// A file of one `mode` level: `timed` (start, time and rewards) and the least the mode needs
/// besides.
std::string TimedLevelFile(const std::string& mode, const std::string& timed) {
    // Each entry is the part of a level that its mode needs beyond the timed fields, written
    // without outer braces or a leading comma so that it can follow them directly.
    const std::map<std::string, std::string> rest = {
        {"checkpoint", R"("checkPoints": [{"position": [0, 9], "finish": true}])"},
        {"farming", R"("objectiveText": ["a"], "wayPoints": [{"position": [1, 1]}],
                       "introPath": [{"position": [0, 5, 0]}])"},
        {"transport", R"("objectiveText": ["a"], "introPath": [{"position": [0, 5, 0]}],
                         "pickup": {"position": [3, 3]}, "trolly": {"position": [0, 0]},
                         "wayPoints": [{"position": [2, 2], "finish": true}])"},
    };
    // An unknown mode makes at() throw, so a misspelt name stops the test instead of yielding a
    // file with parts missing.
    return "{\"levels\": [{" + timed + ", " + rest.at(mode) + "}]}";
}

/// The file's error, and the record every timed level shares when the file is sound.
std::pair<std::string, TimedLevelData> ParseTimed(const std::string& mode,
                                                  const std::string& timed) {
    const std::string text = TimedLevelFile(mode, timed), name = mode + ".json";
    // The lambda is generic because each Parse function returns a file of a different level type,
    // and all three must end up as the same pair.
    auto take = [](const auto& file) {
        // The record is read only when the file is ok, since a refused file has no levels[0]. The
        // shared part is copied out because the parsed file is a temporary that is gone after the
        // return.
        return std::pair<std::string, TimedLevelData>(
            file.error, file.ok() ? TimedLevelData(file.levels[0]) : TimedLevelData{});
    };
    if (mode == "checkpoint") return take(LevelLoader::ParseCheckpoint(text, name));
    if (mode == "farming") return take(LevelLoader::ParseFarming(text, name));
    // Whatever is left is parsed as transport. Other names cannot get this far, as building the
    // text above has already thrown for them.
    return take(LevelLoader::ParseTransport(text, name));
}

// The three timed modes read start, time and rewards alike; they differ only in how the time and
// its reward are given: whole seconds and a fixed time reward in checkpoint and transport files,
// any positive time and no time reward (the level draws one as it starts) in farming files.
TEST(LevelLoader, EachTimedModeReadsStartTimeAndRewardsByItsOwnRules) {
    // Ends in a comma so that the timed fields of a case can follow directly.
    const std::string start = R"("name": "n", "startPos": {"position": [1, 0, 2], "yaw": 90}, )";
    // The order must match the fault array of each case, which is looked up with the same index.
    const std::string modes[] = {"checkpoint", "farming", "transport"};
    struct Case {
        std::string timed;
        /// Per mode in the order above: the fault, or "" for a sound file.
        std::string fault[3];
        float time;  // of a sound file; 0 where every mode refuses it
    };
    const std::string whole = "levelTime: expected a whole number";
    const std::string noTotal = "levelReward: level reward and time reward are both 0";
    const std::string tooRich = "levelReward: must be at most 1000000";
    // The limits are tried from both sides: 86400 is accepted and 86401 refused in every mode. A
    // time of 90.5 passes only in farming, the other two wanting whole seconds. Farming also words
    // its limits differently, "above 0" against "at least 1", because a fraction such as 0.5 lies
    // between the two. A total reward of 0 is a fault in checkpoint and transport files but not in
    // farming, where the time reward is still to be drawn.
    const Case cases[] = {
        {R"("levelTime": 90, "levelReward": 300, "timeReward": 40)", {"", "", ""}, 90},
        {R"("levelTime": 86400, "levelReward": 1, "timeReward": 1)", {"", "", ""}, 86400},
        {R"("levelTime": 90.5, "levelReward": 1, "timeReward": 1)", {whole, "", whole}, 90.5f},
        {R"("levelTime": 0, "levelReward": 1, "timeReward": 1)",
         {"levelTime: must be at least 1", "levelTime: must be above 0",
          "levelTime: must be at least 1"},
         0},
        {R"("levelTime": 86401, "levelReward": 1, "timeReward": 1)",
         {"levelTime: must be at most 86400", "levelTime: beyond ±86400",
          "levelTime: must be at most 86400"},
         0},
        {R"("levelReward": 1, "timeReward": 1)",
         {"levelTime: missing", "levelTime: missing", "levelTime: missing"},
         0},
        {R"("levelTime": 9, "levelReward": 0)",
         {"timeReward: missing", "", "timeReward: missing"},
         9},
        {R"("levelTime": 9, "levelReward": 0, "timeReward": 0)", {noTotal, "", noTotal}, 9},
        {R"("levelTime": 9, "levelReward": 1000001, "timeReward": 1)",
         {tooRich, tooRich, tooRich},
         0},
    };
    for (const Case& c : cases)
        for (size_t m = 0; m < 3; ++m) {
            // All the cases share the checks below, so without this a failure would not tell which
            // mode and which text caused it.
            SCOPED_TRACE(modes[m] + ": " + c.timed);
            const auto [error, record] = ParseTimed(modes[m], start + c.timed);
            if (!c.fault[m].empty()) {
                EXPECT_EQ(error.rfind(modes[m] + ".json: level 1 (index 0): " + c.fault[m], 0), 0u)
                    << error;
                // A refused file gives back a default record, which has nothing worth comparing.
                continue;
            }
            ASSERT_EQ(error, "");
            EXPECT_EQ(record.name, "n");
            EXPECT_EQ(record.startPos.position, Vec3(1, 0, 2));
            EXPECT_FLOAT_EQ(record.levelTime, c.time);
        }
    // A fixed time reward is read; a farming level's is left to the draw at its start.
    const std::string rewards = start + R"("levelTime": 9, "levelReward": 0, "timeReward": 40)";
    // Both calls get the same timed fields: transport keeps the 40, and farming accepts the entry
    // without using it.
    EXPECT_EQ(ParseTimed("transport", rewards).second.timeReward, 40);
    EXPECT_EQ(ParseTimed("farming", rewards).second.timeReward, 0);
}

TEST(WorldMap, ShippedMapLoadsAndRejectsUnknownKinds) {
    WorldMapData map;
    std::string error;
    ASSERT_TRUE(WorldMap::Load(WorldMap::DefaultFile(), map, error)) << error;
    EXPECT_EQ(map.size, 600);
    EXPECT_GE(map.roads.size(), 3u);
    EXPECT_TRUE(map.scenery.count("hut"));
    EXPECT_TRUE(map.scenery.count("extra"));

    // The remaining texts leave out roads and size, so they reach the prop checks with a single
    // fault in them. The path in each message gives the position of the prop in its list, counted
    // from 0.
    EXPECT_FALSE(WorldMap::Parse(R"({"props": [{"kind": "castle", "position": [0, 0]}]})",
                                 "map.json", map, error));
    EXPECT_EQ(error, "map.json: props.0.kind: unknown kind \"castle\"");
    // A fence is a segment between two points, so a start without an end is refused.
    EXPECT_FALSE(WorldMap::Parse(R"({"props": [{"kind": "fence", "from": [0, 0]}]})", "map.json",
                                 map, error));
    EXPECT_EQ(error, "map.json: props.0: a fence needs \"from\" and \"to\"");
    EXPECT_FALSE(WorldMap::Parse(R"({"props": [{"kind": "tree", "position": [900, 0]}]})",
                                 "map.json", map, error));
    EXPECT_EQ(error, "map.json: props.0: lies outside the map");
}

TEST(WorldMap, RefusesRoadsOffTheMapAndValuesOfTheWrongKind) {
    // All 1025 points are the same one at the centre and so lie on the map. That leaves their
    // number, one above the limit of 1024, as the fault.
    std::string manyPoints = "[";
    for (int i = 0; i < 1025; ++i) manyPoints += std::string(i ? "," : "") + "[0, 0]";
    manyPoints += "]";
    // A coordinate passes two checks. 4294967296 already breaks the fixed limit of 4000 and is
    // reported down to the coordinate, points.1.0. The 400 is within that limit but outside the
    // map, so the message names the point as a whole. In the same way 1e400 cannot be read as a
    // number at all, while 1e9 is read and then found too large for a map size.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"roads": [{"points": [[0, 0], [4294967296, 0]]}]})",
         "map.json: roads.0.points.1.0: must be at most 4000"},
        {R"({"roads": [{"points": [[0, 0], [400, 0]]}]})",
         "map.json: roads.0.points.1: lies outside the map"},
        {R"({"roads": [{"points": )" + manyPoints + "}]}",
         "map.json: roads.0.points: 1025 points; at most 1024 allowed"},
        {R"({"size": 1e400})", "map.json: not valid JSON"},
        {R"({"size": 1e9})", "map.json: size: must be at most 4000"},
        {R"({"groundColor": 5})", "map.json: groundColor: expected a text"},
        {R"({"roadColor": "grey"})", "map.json: roadColor: expected a colour"},
        {R"({"roads": [{"points": [[0, 0], [1, 1]], "closed": "yes"}]})",
         "map.json: roads.0.closed: expected true or false"},
        {R"({"roads": [5]})", "map.json: roads.0: expected a road record"},
        {R"({"props": [{"kind": "tree", "position": [0, 0], "color": "#12"}]})",
         "map.json: props.0.color: expected a colour"},
    };
    for (const auto& c : cases) {
        // The map and the error are new for each case, so nothing left by an earlier text can make
        // a later one pass.
        WorldMapData map;
        std::string error;
        EXPECT_FALSE(WorldMap::Parse(c.text, "map.json", map, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

/// A farming level around `extra` records (the rest is the least a level needs).
std::string FarmingLevel(const std::string& extra) {
    // The extra records come without a comma in front, which is added here only when there is
    // something to add; an empty string gives the bare level. The last piece closes the level, the
    // list and the file.
    return R"({"levels": [{"startPos": {"position": [0, 0]}, "levelTime": 100, "levelReward": 10,
        "objectiveText": ["a"], "wayPoints": [{"position": [1, 1]}],
        "introPath": [{"position": [0, 5, 0]}])" +
           (extra.empty() ? "" : ", " + extra) + "}]}";
}

// A complete harvest record except for harvesterPos, which is left out so that its default can be
// tested. It is sound only in a level that also has a trolley and a field worked by the harvester.
const char* kHarvest = R"("harvest": {"harvester": {"position": [0, 0]},
    "parking": {"position": [10, 0]}, "trollyPos": {"position": [10, 0]},
    "tractorPos": {"position": [10, 6]}, "unloading": {"position": [30, 0], "size": [8, 4, 8]},
    "finish": {"position": [60, 0]}})";

TEST(LevelLoader, ReadsMachinesStationsTheTrolleyAndTheHarvest) {
    auto file = LevelLoader::ParseFarming(FarmingLevel(R"("machines": [
              {"kind": "grassCutter", "position": [1, 2]},
              {"kind": "waterTanker", "position": [5, 0, 6], "yaw": 90, "cameraDistance": 17,
               "stand": {"position": [5, 0, 12]}, "jointLimits": {"angularY": 40}}],
            "stations": [{"kind": "water", "position": [20, 0], "machine": 1,
                          "tractorPos": {"position": [20, 3]}}],
            "fields": [{"center": [0, 40], "cellsX": 10, "cellsZ": 10, "job": "harvester"}],
            "trolly": {"position": [0, -10]}, )" + std::string(kHarvest)),
                                          "farming.json");
    ASSERT_TRUE(file.ok()) << file.error;
    const FarmingLevelData& d = file.levels[0];
    ASSERT_EQ(d.machines.size(), 2u);
    EXPECT_EQ(d.machines[0].kind, machineType::grassCutter);
    // No distance is given for this machine, so it gets the default for its kind, while the tanker
    // keeps its own 17.
    EXPECT_EQ(d.machines[0].cameraDistance, DefaultCameraDistance(machineType::grassCutter));
    EXPECT_FALSE(d.machines[0].stand);
    EXPECT_EQ(d.machines[1].cameraDistance, 17);
    EXPECT_EQ(d.machines[1].stand->position, (Vec3{5, 0, 12}));
    EXPECT_EQ(d.machines[1].jointAngularY, 40);
    // Joint limits are filled in one by one: the text sets only angularY, and angularZ stays at
    // its default of 10.
    EXPECT_EQ(d.machines[1].jointAngularZ, 10);
    ASSERT_EQ(d.stations.size(), 1u);
    // Stations refer to a machine by its position in the machines list, counted from 0, so 1 is
    // the water tanker.
    EXPECT_EQ(d.stations[0].machine, 1);
    // The station gives no size, so these are the default sides of its zone.
    EXPECT_EQ(d.stations[0].zone.size, (Vec3{8, 4, 8}));
    EXPECT_FALSE(d.stations[0].machinePos);
    EXPECT_EQ(d.fields[0].job, machineType::harvester);
    // Both records are optional, and the harvest is dereferenced below, so the test must stop here
    // if it is absent.
    ASSERT_TRUE(d.trolly && d.harvest);
    // With no harvesterPos in the text, the harvester stands at the unloading point, which is at
    // [30, 0].
    EXPECT_EQ(d.harvest->harvesterPos.position, (Vec3{30, 0, 0})) << "defaults to the point";
}

TEST(LevelLoader, RejectsBrokenFarmingRecordsNamingFileLevelAndField) {
    const std::string at = "farming.json: level 1 (index 0): ";
    // One machine only, so 0 is the single valid index for the stations that are added to it.
    const std::string tanker = R"("machines": [{"kind": "waterTanker", "position": [5, 0]}])";
    struct Case {
        std::string extra;
        std::string expected;
    };
    // The harvester cases depend on whole-number percentages. With 30 cells, 28 of them give 93
    // and 29 give 96, so 95 is never reached. With 256 cells, 128, 129 and 130 all give 50, so the
    // mark comes up more than once. The lone harvest record lacks both its trolley and its field;
    // the expected message relies on the trolley being checked first, and the case after it adds
    // one to get to the field.
    const Case cases[] = {
        {R"("machines": [{"kind": "tractorBeam", "position": [0, 0]}])",
         at + "machines.0.kind: \"tractorBeam\" is no machine kind"},
        {R"("machines": [{"kind": "trolly", "position": [0, 0]}])",
         at + "machines.0.kind: the trolly has a record of its own (\"trolly\")"},
        {R"("machines": [{"kind": "grassCutterFreeMode", "position": [0, 0]}])",
         at + "machines.0.kind: grassCutterFreeMode is a free-mode tool"},
        {R"("machines": [{"kind": "grassCutter", "position": [0, 0], "jointLimits": {}}])",
         at + "machines.0.jointLimits: grassCutter is hitched rigidly and has no joint"},
        {R"("machines": [{"kind": "haymaker", "position": [0, 0], "jointLimits": {"angularY": 200}}])",
         at + "machines.0.jointLimits.angularY: must lie between 1 and 170"},
        {R"("machines": [{"kind": "haymaker", "position": [0, 0], "cameraHeight": -1}])",
         at + "machines.0.cameraHeight: must be above 0"},
        {tanker + R"(, "stations": [{"kind": "water", "position": [0, 0], "machine": 3,
            "tractorPos": {"position": [0, 0]}}])",
         at + "stations.0.machine: no machine 3; the level has 1"},
        {tanker + R"(, "stations": [{"kind": "seeds", "position": [0, 0], "machine": 0,
            "tractorPos": {"position": [0, 0]}}])",
         at + "stations.0.machine: machine 0 is a waterTanker; a seeds station fills a ruchAxis"},
        {tanker + R"(, "stations": [{"kind": "milk", "position": [0, 0], "machine": 0}])",
         at + "stations.0.kind: \"milk\": use seeds, water, pesticide or chemicals"},
        {tanker + R"(, "stations": [{"kind": "water", "position": [0, 0], "machine": 0}])",
         at + "stations.0.tractorPos: missing"},
        {R"("machines": [{"kind": "ruchAxis", "position": [5, 0]}], "stations": [{"kind": "seeds",
            "position": [0, 0], "machine": 0, "tractorPos": {"position": [0, 0]},
            "machinePos": {"position": [0, 5]}}])",
         at + "stations.0.machinePos: a ruchAxis rides on the hitch"},
        {R"("fields": [{"center": [0, 0], "cellsX": 41, "cellsZ": 40}])",
         at + "fields.0: 1640 cells; a field has at most 1600"},
        {R"("fields": [{"center": [0, 0], "cellsX": 11, "cellsZ": 1, "job": "grassPicker"}])",
         at + "fields.0: 11 piles; the grass picker takes at most 10"},
        {R"("fields": [{"center": [0, 0], "cellsX": 5, "cellsZ": 6, "job": "harvester"}])",
         at + "fields.0: 30 cells: the harvester needs 50 % and 95 %"},
        {R"("fields": [{"center": [0, 0], "cellsX": 16, "cellsZ": 16, "job": "harvester"}])",
         at + "fields.0: 256 cells: the harvester needs 50 % and 95 %"},
        {R"("fields": [{"center": [0, 0], "cellsX": 2, "cellsZ": 2, "job": "trolly"}])",
         at + "fields.0.job: \"trolly\" is not a machine that works a field"},
        {std::string(kHarvest), at + "trolly: missing: the harvest is hauled away in the trolley"},
        {R"("trolly": {"position": [0, 0]}, )" + std::string(kHarvest),
         at + "fields: no field with \"job\": \"harvester\""},
    };
    for (const Case& c : cases) {
        auto file = LevelLoader::ParseFarming(FarmingLevel(c.extra), "farming.json");
        EXPECT_EQ(file.error.rfind(c.expected, 0), 0u) << "got: " << file.error;
    }
    // The level has its trolley and its harvester field, so the position is the one thing wrong:
    // the harvester stands at x = 40, which is 10 away from an unloading point whose sides are
    // only 8 long.
    auto parkedOutside = LevelLoader::ParseFarming(FarmingLevel(R"("trolly": {"position": [0, 0]},
            "fields": [{"center": [0, 0], "cellsX": 10, "cellsZ": 10, "job": "harvester"}],
            "harvest": {"harvester": {"position": [0, 0]}, "parking": {"position": [10, 0]},
              "trollyPos": {"position": [10, 0]}, "tractorPos": {"position": [10, 6]},
              "unloading": {"position": [30, 0], "size": [8, 4, 8]},
              "harvesterPos": {"position": [40, 0]}, "finish": {"position": [60, 0]}})"),
                                                   "farming.json");
    EXPECT_EQ(parkedOutside.error,
              at + "harvest.harvesterPos: must lie inside the unloading point");
}

TEST(LevelLoader, EveryShippedHarvestFieldShowsFiftyAndNinetyFivePercentOnce) {
    auto farming = LevelLoader::LoadFarming(ShippedFile("farming.json"));
    ASSERT_TRUE(farming.ok()) << farming.error;
    for (const FarmingLevelData& level : farming.levels)
        for (const FieldData& f : level.fields) {
            if (f.job != machineType::harvester) continue;
            const int total = f.cellsX * f.cellsZ;
            int fifty = 0, ninetyFive = 0;
            // Every possible count of finished cells is tried, from none to the whole field, with
            // the division cutting off the fraction. Each comparison adds 1 when it holds, so the
            // sums tell how many counts show that percentage.
            for (int count = 0; count <= total; ++count) {
                fifty += count * 100 / total == 50;
                ninetyFive += count * 100 / total == 95;
            }
            // A result of 0 would mean that the mark is skipped, and 2 or more that it comes up
            // repeatedly. A field of 100 cells meets both checks, as each count is then its own
            // percentage.
            EXPECT_EQ(fifty, 1) << level.name << ": " << total << " cells";
            EXPECT_EQ(ninetyFive, 1) << level.name << ": " << total << " cells";
        }
}

TEST(LevelLoader, TransportLevelsCarryTheirTrolleyAndFreeModeItsTools) {
    // The level is left open after its route, so each text below adds its own records and then
    // closes the level, the list and the file.
    const std::string level = R"({"levels": [{"startPos": {"position": [0, 0]}, "levelTime": 100,
        "levelReward": 10, "timeReward": 5, "objectiveText": ["a"],
        "introPath": [{"position": [0, 5, 0]}], "pickup": {"position": [3, 3]},
        "wayPoints": [{"position": [2, 2], "finish": true}])";
    auto missing = LevelLoader::ParseTransport(level + "}]}", "transport.json");
    EXPECT_EQ(
        missing.error,
        "transport.json: level 1 (index 0): trolly: missing: the cargo travels in the trolley");
    // A trolley listed among the machines does not count as the trolley record. This level lacks
    // that record too, so the machines must be checked first for this message to appear.
    auto old = LevelLoader::ParseTransport(
        level + R"(, "machines": [{"kind": "trolly", "position": [0, 0]}]}]})", "transport.json");
    EXPECT_EQ(old.error.rfind("transport.json: level 1 (index 0): machines: a transport level", 0),
              0u)
        << old.error;

    const std::string trolly = R"(, "trolly": {"position": [0, 0]})";
    auto ad = LevelLoader::ParseTransport(
        level + trolly + R"(, "adZone": {"position": [3, 3], "size": [6, 4, 6]}}]})",
        "transport.json");
    ASSERT_TRUE(ad.ok()) << ad.error;
    ASSERT_TRUE(ad.levels[0].adZone);
    EXPECT_EQ(ad.levels[0].adZone->size, Vec3(6, 4, 6));
    // Only the height is 0 here. One flat side is enough to refuse the zone, even though its
    // ground area is still 6 by 6.
    auto flat = LevelLoader::ParseTransport(
        level + trolly + R"(, "adZone": {"position": [3, 3], "size": [6, 0, 6]}}]})",
        "transport.json");
    EXPECT_EQ(flat.error,
              "transport.json: level 1 (index 0): adZone.size: every side must be above 0");
    // A pickup zone with a flat side could never be driven into: the cargo would never load.
    auto flatPickup = LevelLoader::ParseTransport(
        level + trolly + R"(, "pickupSize": [8, 0, 8]}]})", "transport.json");
    EXPECT_EQ(flatPickup.error,
              "transport.json: level 1 (index 0): pickupSize: every side must be above 0");

    // Stops right after the machines key, so each text supplies the list itself and the brace that
    // closes the file.
    const std::string start = R"({"startPos": [{"position": [0, 0]}], "machines": )";
    auto free =
        LevelLoader::ParseFreeMode(start + R"([{"kind": "grassCutterFreeMode", "position": [0, 0]},
                    {"kind": "landHorschFreeMode", "position": [9, 0]}]})",
                                   "freemode.json");
    ASSERT_TRUE(free.ok()) << free.error;
    // The text gives no farm for either tool, so the loader supplies the numbers.
    EXPECT_EQ(free.levels[0].machines[0].farm, 1);
    EXPECT_EQ(free.levels[0].machines[1].farm, 2);
    // The counterpart of the farming case that refuses a free-mode tool: the ordinary landHorsch
    // is turned away here, although landHorschFreeMode was accepted above.
    auto story = LevelLoader::ParseFreeMode(
        start + R"([{"kind": "landHorsch", "position": [0, 0]}]})", "freemode.json");
    EXPECT_EQ(story.error, "freemode.json: machines.0.kind: landHorsch is not a free-mode tool");
}

}  // namespace
}  // namespace furrow
