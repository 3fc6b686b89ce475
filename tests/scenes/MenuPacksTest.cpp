// The packs panel with thirty packs in the player's folder: four rows in view, the keyboard
// walks to the last pack and turns it on; a pack for an older game says which, and one for a
// newer game is refused naming both versions.
#include <gtest/gtest.h>

#include "game/packs/GameVersion.h"
#include "game/packs/PackCatalog.h"
#include "platform/input/Keys.h"
#include "platform/ui/ScrollList.h"
#include "tests/game/packs/PackFixture.h"
#include "tests/scenes/MainMenuFixture.h"

namespace furrow {
namespace {

// The zero padding keeps text order equal to number order up to 99: 3 gives "pack-03", which sorts
// before "pack-10", so row positions can be worked out from the index.
std::string PackName(int i) { return "pack-" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

TEST(MenuPacks, ThirtyPacksScrollSoTheKeyboardReachesAndTurnsOnTheLast) {
    test::PackFolders folders;
    // Built from the running version so that it stays newer after the game's version goes up: a
    // running 1.4.2 would give "2.0".
    const std::string newer =
        std::to_string(GameVersion::Parse(GameVersion::Running())->parts[0] + 1) + ".0";
    for (int i = 0; i < 30; ++i) {
        const std::string game = i == 3 ? "0.1.0" : i == 5 ? newer : GameVersion::Running();
        test::PackFolders::Write(folders.base / PackName(i) / "pack.json",
                                 R"({"name": ")" + PackName(i) +
                                     R"(", "version": "1.0", "author": "Tester", "game": ")" +
                                     game + R"(", "files": []})");
    }
    PackCatalog::Configure(folders.base, {});
    test::MainMenuFixture menu;
    menu.Open();
    ASSERT_TRUE(menu.Press("PacksBtn"));

    auto* list = menu.Find("packsBox")->GetComponent<ScrollList>();
    // Stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 30);
    EXPECT_TRUE(menu.Shown("packRow.pack-03"));
    EXPECT_FALSE(menu.Shown("packRow.pack-04")) << "four rows in view";
    EXPECT_TRUE(menu.Shown("packsScrollThumb"));
    EXPECT_EQ(menu.TextOf("packRow.pack-03/packGameText"), "Made for Furrow 0.1.0");
    // Looks for the object itself rather than asking Shown, since this row is scrolled out of view
    // and Shown would be false even if the note existed.
    EXPECT_EQ(menu.world().Find("packRow.pack-04/packGameText"), nullptr)
        << "a pack for this game needs no note";
    EXPECT_EQ(menu.TextOf("packRow.pack-05/packProblemName"),
              "pack pack-05 was made for Furrow " + newer + ", newer than this game (Furrow " +
                  GameVersion::Running() + "): update the game to play it");

    // Each call is one separate press: the world runs a frame with the key down, then the release
    // and second BeginFrame clear it, so the next call isn't taken for a held key.
    auto key = [&](Key k) {
        Keys::Current().BeginFrame();
        Keys::Current().Press(k);
        menu.world().RunFrames(1);
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
    };
    for (int i = 0; i < 30; ++i) key(Key::Down);
    EXPECT_TRUE(menu.Shown("packRow.pack-29"));
    // With pack-29 at the bottom, the four rows in view are 26 to 29, so 25 is the first one
    // hidden above.
    EXPECT_FALSE(menu.Shown("packRow.pack-25"));
    EXPECT_TRUE(menu.Find("PackToggleBtn.pack-29")->GetComponent<Button>()->focused);
    // Enter acts on the focused button, hence the focus check before it.
    key(Key::Enter);
    EXPECT_TRUE(PackCatalog::IsEnabled("pack-29"));
    EXPECT_EQ(menu.TextOf("PackToggleBtn.pack-29"), "ON");
    PackCatalog::Configure({}, {});
}

}  // namespace
}  // namespace furrow
