/*
 * Checks how model descriptions in JSON become ModelSpec entries in a ModelSet, from the shipped
 * files down to small texts written inline. Good input is read back field by field, so the
 * expansion of shapes and the reading of keys show in the resulting spec. Bad input goes through
 * the same LoadText call, and has to return false, leave the set empty and fill the error string
 * with a message that starts with the file name.
 */
#include <gtest/gtest.h>

#include "scenes/models/ModelLoader.h"

namespace furrow {
namespace {

TEST(ModelLoader, TheShippedModelsLoad) {
    ModelSet set;
    std::string error;
    ASSERT_TRUE(ModelLoader::LoadGameModels(set, error)) << error;
    // EXPECT inside the loop lets a single run report every missing name, where ASSERT would stop
    // at the first.
    for (const char* name : {"grassCutter",
                             "grassLiner",
                             "haymaker",
                             "grassPicker",
                             "landHorsch",
                             "ruchAxis",
                             "waterTanker",
                             "pesticideSeeds",
                             "sprayingTanker",
                             "trolly",
                             "grassCutterFreeMode",
                             "landHorschFreeMode",
                             "highlighter",
                             "bale",
                             "swath",
                             "hayRow",
                             "stationSeeds",
                             "stationWater",
                             "stationPesticide",
                             "stationChemicals",
                             "stationMarker",
                             "tractor",
                             "trailer",
                             "harvester",
                             "barn",
                             "silo",
                             "tree0",
                             "tree7"})
        EXPECT_TRUE(set.models.count(name)) << name;
    EXPECT_EQ(set.models.at("harvester").states.size(), 3u);
}

TEST(ModelLoader, ExpandsMirrorsAndRepeatsAndFillsKeysFromTheRestPose) {
    const std::string text = R"({"colors": {"paint": "#FF0000"}, "models": {"m": {"parts": [
        {"name": "Arm", "at": [1, 2, 3], "rot": [0, 90, 0], "shapes": [
          {"box": [0.5, 0, 0], "size": [1, 1, 1], "color": "paint*0.5", "mirror": true,
           "repeat": {"count": 3, "step": [0, 0, 1]}}]}],
        "states": {"Open": {"blend": 2, "tracks": [{"part": "Arm", "keys": [{"rot": [0, 0, 45]}]}]}}}}})";
    ModelSet set;
    std::string error;
    ASSERT_TRUE(ModelLoader::LoadText(text, "t.json", set, error)) << error;
    const ModelSpec& m = set.models.at("m");
    // Three repeats on two sides give 6 shapes. Index 2 at z = 0 + 2 * 1 = 2 and index 3 at x =
    // -0.5 pin the order: the repeats on the original side come first, then the mirrored ones.
    // Code that indexes shapes would notice a change to it.
    ASSERT_EQ(m.parts[0].shapes.size(), 6u);
    EXPECT_FLOAT_EQ(m.parts[0].shapes[2].at.z, 2.0f);
    EXPECT_FLOAT_EQ(m.parts[0].shapes[3].at.x, -0.5f);
    // Red is 1.0 in #FF0000, and the "*0.5" after the colour's name scales it to 0.5.
    EXPECT_FLOAT_EQ(m.parts[0].shapes[0].color.r, 0.5f);
    const KeySpec& k = m.states[0].tracks[0].keys[0];
    // The key gives just a rotation. The flag keeps a position that was left out distinguishable
    // from one given as zero.
    EXPECT_FALSE(k.hasPosition);
    EXPECT_TRUE(k.hasRotation);
    EXPECT_FLOAT_EQ(m.states[0].blendIn, 2.0f);
}

// Each row pairs a small broken text with a fragment that has to turn up somewhere in the error. A
// new check in the loader can be covered by adding a row.
TEST(ModelLoader, EveryFaultNamesFileModelAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several rows probe limits, not wrong types: 1000 repeats, a cylinder of 2 segments and a
    // coordinate of 1e9 are all refused. The TractorTrim row fails because that mesh is painted
    // "dark" and the text declares no colours. The Teapot row shows the path form,
    // parts.0.shapes.0.mesh, with indexes counted from zero.
    const Case cases[] = {
        {R"({"models": {"m": {"parts": []}}})", "t.json: model m: parts"},
        {R"({"models": {"m": {"parts": [{"name": "A", "parent": "B"}]}}})",
         "parent: no part \"B\""},
        {R"({"models": {"m": {"parts": [{"name": "A"}, {"name": "A"}]}}})", "comes earlier"},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"size": [1, 1, 1]}]}]}}})",
         "exactly one of box"},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"box": [0, 0], "size": [1, 1, 1]}]}]}}})",
         "expected [x, y, z]"},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"box": [0, 0, 0], "color": "teal"}]}]}}})",
         "unknown colour \"teal\""},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"box": [0, 0, 0],
            "repeat": {"count": 1000}}]}]}}})",
         "count"},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"cylinder": [0, 0, 0], "segments": 2}]}]}}})",
         "segments"},
        {R"({"models": {"m": {"parts": [{"name": "A", "material": "Gold"}]}}})",
         "no material \"Gold\""},
        {R"({"models": {"m": {"parts": [{"name": "A"}], "states": {"Open": {"tracks": [{"part": "B",
            "speed": 10}]}}}}})",
         "no part \"B\" in this model"},
        {R"({"models": {"m": {"parts": [{"name": "A"}], "states": {"Open": {"tracks": [{"part": "A"}]}}}}})",
         "keys or a spin speed"},
        {R"({"models": {"m": {"parts": [{"name": "A"}], "playOnEnable": "Bob"}}})", "playOnEnable"},
        {R"({"models": {"m": {"parts": [{"name": "A", "at": [1e9, 0, 0]}]}}})", "at"},
        {R"({"models": )", "t.json"},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"mesh": "Teapot"}]}]}}})",
         "parts.0.shapes.0.mesh: no mesh \"Teapot\""},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"mesh": "TractorTrim"}]}]}}})",
         "painted \"dark\""},
        {R"({"models": {"m": {"parts": [{"name": "A", "shapes": [{"mesh": "TractorBody",
            "box": [0, 0, 0]}]}]}}})",
         "exactly one of"},
        {R"({"models": {"m": {"parts": [{"name": "A", "skinUv": [4, 0, 2]}]}}})", "skinUv"},
        {R"({"models": {"m": {"parts": [{"name": "W", "wheel": [0.5, 0.3, 2]}]}}})", "wheel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh set and error for each row, so neither the message nor the emptiness check can
        // be met by what an earlier row left behind.
        ModelSet set;
        std::string error;
        EXPECT_FALSE(ModelLoader::LoadText(c.text, "t.json", set, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // With a start position of 0, rfind can match only at index 0, so this is a starts-with
        // test. It also covers the row of cut-off JSON, where there is no model or field to name
        // yet.
        EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
        EXPECT_TRUE(set.models.empty()) << "nothing is taken from a file with a fault";
    }
}

}  // namespace
}  // namespace furrow
