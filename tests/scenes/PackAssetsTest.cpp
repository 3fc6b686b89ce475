// What a pack adds besides levels and skins is outside input: its sounds, models and tractors
// are held to their bounds, a bad file refuses its pack with a message naming the fault while
// the other packs go on, and two packs that add one id refuse the second, naming both.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/store/Store.h"
#include "scenes/PackContent.h"
#include "scenes/models/ModelLibrary.h"
#include "tests/game/packs/PackFixture.h"

namespace furrow {
namespace {

using test::PackFolders;

// Gives a test its own in-memory preferences and, when it ends, empties the shared state that
// loading packs fills. Declare it after PackFolders: locals are destroyed in reverse, so the
// catalog lets go of the folders while the PackFolders object still exists.
struct Scope {
    std::unique_ptr<Store> store = Store::InMemory();
    Scope() { Prefs::Use(store.get()); }
    ~Scope() {
        PackCatalog::Configure({}, {});
        PackLevelKeys::Clear();
        PackTractorKeys::Clear();
        ModelLibrary::Shared().UseAdded({});
        // The destructor body runs before the members are destroyed, so Prefs drops its raw
        // pointer while the store is still alive.
        Prefs::Use(nullptr);
    }
};

/// A WAV file of 16-bit samples unless `bits` says otherwise, all silent.
std::string Wav(int rate, double seconds, int bits = 16, int channels = 1) {
    // The cast drops any part of a frame: 8000 Hz for 0.01 seconds gives 80 frames, which is 160
    // bytes of 16-bit mono.
    const uint32_t frames = uint32_t(rate * seconds);
    const uint32_t data = frames * uint32_t(channels * bits / 8);
    std::string out = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the byte order of
    // the machine.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint16_t v) {
        out += char(v & 0xFF);
        out += char(v >> 8);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk with
    // its header and 8 for the data header make 36, plus the samples.
    u32(36 + data);
    out += "WAVEfmt ";
    // The format chunk body is 16 bytes long, and the 1 after it marks plain PCM.
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    out += "data";
    u32(data);
    return out + std::string(data, '\0');
}

/// A model file of one model; `parts` is its parts list.
std::string ModelFile(const std::string& name, const std::string& parts,
                      const std::string& extra = "") {
    // `extra` lands in front of the "models" key, so when it isn't empty it must end with a comma,
    // as the material-shipped case does.
    return R"({)" + extra + R"("models": {")" + name + R"(": {"parts": [)" + parts + "]}}}";
}

// List items without the enclosing brackets, which ModelFile adds.
const std::string kWheels =
    R"({"name": "WheelFL", "wheel": [0.5, 0.3]}, {"name": "WheelFR", "wheel": [0.5, 0.3]},
       {"name": "WheelRL", "wheel": [0.8, 0.5]}, {"name": "WheelRR", "wheel": [0.8, 0.5]})";

// `fields` follows the last rating directly, so it is either empty or starts with a comma. The
// rest is a tractor the loader accepts, as the "twin" case shows with empty fields, so a refusal
// comes from what is added.
std::string Tractor(const std::string& id, const std::string& fields) {
    return R"({"tractors": [{"id": ")" + id +
           R"(", "price": 100, "power": 5, "handling": 5, "brake": 5)" + fields + "}]}";
}

// One pack to be refused. `files` and `texts` run in parallel: the text at an index is written to
// the path at the same index, so both need the same length.
struct BadPack {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // kind, path, with the text below
    std::vector<std::string> texts;
    // Only a piece of the expected message; it is searched for as a substring.
    const char* fault;
};

// Puts all the bad packs in one folder beside the good example and loads them together, so a
// single Load shows both that each pack is refused for its own fault and that the example still
// gets through.
TEST(PackAssets, EachBadFileRefusesItsPackNamingTheFaultAndTheOthersGoOn) {
    PackFolders folders;
    Scope scope;
    std::string manyParts;
    // Numbers 0 to 96 make 97 parts, one over the limit of 96, each with its own name so that the
    // count is the fault.
    for (int i = 0; i < 97; ++i)
        manyParts += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) + R"("})";
    // A valid part that is neither a wheel nor an "Effect", so a model made of it alone loads but
    // fits neither a tractor nor a grassCutter.
    const std::string box = R"({"name": "Body", "shapes": [{"box": [0, 1, 0]}]})";
    const std::string level = R"({"levels": [{"id": "lv", "startPos": {"position": [140, 0, 120]},
        "levelTime": 200, "levelReward": 100, "objectiveText": ["Cut."],
        "wayPoints": [{"position": [100, 0, 120]}],
        "introPath": [{"position": [150, 5, 120], "rotation": [10, 270, 0]}],
        "fields": [{"center": [75, 0, 75], "cellsX": 4, "cellsZ": 4, "job": "grassCutter"}],
        "machines": [{"kind": "grassCutter", "position": [100, 0, 120], "model": "MODEL"}]}]})";
    // Works on a copy, so the template keeps its marker for the next call. The search is
    // case-sensitive and passes over the lowercase "model" key; 5 is the length of "MODEL".
    auto levelWith = [&level](const std::string& model) {
        std::string l = level;
        l.replace(l.find("MODEL"), 5, model);
        return l;
    };
    // Ids t0 to t8 are nine distinct tractors, one over the limit of 8, so the count is at fault
    // and not a repeated id.
    std::string nine = R"({"tractors": [)";
    for (int i = 0; i < 9; ++i)
        nine += std::string(i ? "," : "") + R"({"id": "t)" + std::to_string(i) +
                R"(", "price": 1, "power": 1, "handling": 1, "brake": 1})";
    nine += "]}";
    // Each row aims at one rule and keeps clear of its neighbours. For example, wav-long is 31
    // seconds but only 496000 bytes of samples, well under the byte limit, while wav-big is
    // shorter at 23 seconds but holds 48000 * 23 * 2 = 2208000 bytes, over 2097152.
    const std::vector<BadPack> bad = {
        {"wav-text", {{"sounds", "s/a.wav"}}, {"hello"}, "s/a.wav: not a RIFF/WAVE file"},
        {"wav-8bit", {{"sounds", "s/b.wav"}}, {Wav(22050, 1, 8)}, "only 16-bit samples"},
        {"wav-rate", {{"sounds", "s/c.wav"}}, {Wav(96000, 0.5)}, "sample rate 96000 Hz, outside"},
        {"wav-long", {{"sounds", "s/d.wav"}}, {Wav(8000, 31)}, "31.00 seconds long, outside"},
        {"wav-short", {{"sounds", "s/e.wav"}}, {Wav(8000, 0.01)}, "seconds long, outside"},
        {"wav-big", {{"sounds", "s/f.wav"}}, {Wav(48000, 23, 16, 1)}, "bytes, more than 2097152"},
        {"wav-name", {{"sounds", "s/Loud Engine.wav"}}, {Wav(8000, 1)}, "a sound is a file"},
        {"wav-out", {{"sounds", "../g.wav"}}, {""}, "goes up out of the folder"},
        {"model-parts", {{"models", "m.json"}}, {ModelFile("many", manyParts)}, "at most 96"},
        {"model-far",
         {{"models", "m.json"}},
         {ModelFile("far", R"({"name": "Body", "at": [0, 20000, 0]})")},
         "10000"},
        {"model-shipped",
         {{"models", "m.json"}},
         {ModelFile("tractor", box)},
         "adds model \"tractor\", which the game ships"},
        {"material-shipped",
         {{"models", "m.json"}},
         {ModelFile("lamp", box, R"("materials": {"Highlight": {"color": "#FF0000"}}, )")},
         "adds material \"Highlight\", which the game ships"},
        {"tractor-price",
         {{"tractors", "t.json"}},
         {R"({"tractors": [{"id": "cheap", "price": -5, "power": 1, "handling": 1, "brake": 1}]})"},
         "price"},
        {"tractor-rating",
         {{"tractors", "t.json"}},
         {R"({"tractors": [{"id": "strong", "price": 1, "power": 11, "handling": 1, "brake": 1}]})"},
         "power"},
        {"tractor-model",
         {{"tractors", "t.json"}},
         {Tractor("ghostly", R"(, "model": "ghost")")},
         "no model \"ghost\" in the pack or the game"},
        {"tractor-wheels",
         {{"models", "m.json"}, {"tractors", "t.json"}},
         {ModelFile("sledge", box), Tractor("sled", R"(, "model": "sledge")")},
         "needs the parts WheelFL"},
        {"tractor-sound",
         {{"tractors", "t.json"}},
         {Tractor("mute", R"(, "engineSound": "ghost")")},
         "no sound \"ghost\" in the pack"},
        {"tractor-many", {{"tractors", "t.json"}}, {nine}, "at most 8"},
        {"level-model",
         {{"levels", "l.json"}},
         {levelWith("ghost")},
         "farming level \"lv\", machine 0: no model \"ghost\" in pack level-model"},
        {"level-unfit",
         {{"models", "m.json"}, {"levels", "l.json"}},
         {ModelFile("crate", box), levelWith("crate")},
         "model \"crate\" has no part \"Effect\", which a grassCutter needs"},
    };
    std::vector<std::string> names;
    for (const BadPack& b : bad) {
        std::string list;
        for (size_t i = 0; i < b.files.size(); ++i) {
            const auto& [kind, path] = b.files[i];
            // Level entries carry a "mode" in the manifest; the other kinds are listed with kind
            // and path only.
            list += std::string(i ? "," : "") + R"({"kind": ")" + kind + R"(", "path": ")" + path +
                    "\"" + (kind == "levels" ? R"(, "mode": "farming")" : "") + "}";
        }
        const auto dir = folders.Pack(b.name, "[" + list + "]");
        for (size_t i = 0; i < b.files.size(); ++i)
            PackFolders::Write(dir / b.files[i].second, b.texts[i]);
        // Every pack is switched on, so that its content is what decides whether it gets in.
        PackCatalog::SetEnabled(b.name, true);
    }
    PackCatalog::SetEnabled("example", true);
    // The example comes in through the second argument, from its own folder instead of the
    // temporary one.
    PackCatalog::Configure(folders.base, {PackFolders::Example()});

    const PackContent content = PackContentLoader::Load();
    // Load only returns the models; this call hands them to the shared ModelLibrary, which the
    // checks at the end query.
    PackContentLoader::UseModels(content);
    for (const BadPack& b : bad) {
        SCOPED_TRACE(b.name);
        const ContentPack* pack = nullptr;
        // Looks the pack up by name, so the table's order needn't match the load order. A refused
        // pack stays in the list with its problem set.
        for (const ContentPack& p : content.packs)
            if (p.manifest.name == b.name) pack = &p;
        ASSERT_NE(pack, nullptr);
        ASSERT_FALSE(pack->problem.empty()) << "refused";
        bool named = false;
        // Searches the whole list of problems, since a pack can report several and the expected
        // one needn't come first.
        for (const std::string& p : pack->problems) named |= p.find(b.fault) != std::string::npos;
        EXPECT_TRUE(named) << pack->problem;
        // Matters most for packs such as tractor-wheels, whose model file is good by itself: the
        // fault in the tractor must keep "sledge" out as well.
        for (const auto& [model, owner] : content.assets.modelOwners)
            EXPECT_NE(owner, b.name) << "a refused pack adds no model";
    }
    // The example, sound, is in; the game's own tractor model is the game's still.
    ASSERT_EQ(content.assets.tractors.size(), 1u);
    EXPECT_EQ(content.assets.tractors[0].vehicle.id, "old-timer");
    ASSERT_NE(content.assets.tractors[0].vehicle.engineClip, nullptr);
    EXPECT_EQ(content.assets.tractors[0].vehicle.engineClip->sampleRate(), 22050);
    EXPECT_TRUE(ModelLibrary::Shared().Has("vintage-tractor"));
    EXPECT_TRUE(ModelLibrary::Shared().IsOwnModel("tractor"));
    EXPECT_FALSE(ModelLibrary::Shared().Has("sledge"));
    EXPECT_EQ(content.skins.size(), 6u) << "the shipped five and the pack tractor's own paint";
}

// Gives two packs identical content for each kind of thing a pack can add, and expects the first
// to load cleanly and the second to be refused.
TEST(PackAssets, OfTwoPacksThatAddTheSameIdTheSecondIsRefusedNamingBoth) {
    const struct {
        // Spliced word for word into the expected message, quotes included, as in: pack beta adds
        // tractor "twin", which pack alpha adds too.
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // kind, path
        std::vector<std::string> texts;
    } kinds[] = {
        {"tractor \"twin\"", {{"tractors", "t.json"}}, {Tractor("twin", "")}},
        {"model \"twin\"", {{"models", "m.json"}}, {ModelFile("twin", kWheels)}},
        {"material \"Twin\"",
         {{"models", "m.json"}},
         {R"({"materials": {"Twin": {"color": "#808080"}}})"}},
        {"sound \"twin\"", {{"sounds", "twin.wav"}}, {Wav(22050, 0.5)}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        // Made anew for each kind, so no pack or preference from one round can cause a clash in
        // the next.
        PackFolders folders;
        Scope scope;
        for (const char* name : {"alpha", "beta"}) {
            std::string list;
            for (size_t i = 0; i < k.files.size(); ++i)
                list += std::string(i ? "," : "") + R"({"kind": ")" + k.files[i].first +
                        R"(", "path": ")" + k.files[i].second + "\"}";
            const auto dir = folders.Pack(name, "[" + list + "]");
            for (size_t i = 0; i < k.files.size(); ++i)
                PackFolders::Write(dir / k.files[i].second, k.texts[i]);
            PackCatalog::SetEnabled(name, true);
        }
        PackCatalog::Configure(folders.base, {});
        const PackContent content = PackContentLoader::Load();
        // Guards the fixed indexes below: alpha is at 1 and beta at 2, behind an entry that this
        // test didn't write.
        ASSERT_EQ(content.packs.size(), 3u);
        // The clash counts against the later pack only; alpha keeps what it added and reports no
        // problem.
        EXPECT_EQ(content.packs[1].problem, "");
        EXPECT_NE(content.packs[2].problem.find(std::string("pack beta adds ") + k.what +
                                                ", which pack alpha adds too"),
                  std::string::npos)
            << content.packs[2].problem;
    }
}

}  // namespace
}  // namespace furrow
