// The packs panel of the main menu.
#include <algorithm>
#include <string>

#include "game/menu/MenuController.h"
#include "game/menu/PacksPanel.h"
#include "game/packs/GameVersion.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuStyle.h"
#include "scenes/PackContent.h"

namespace furrow {

using namespace menu::style;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

namespace {

// Four rows of 150 make 600, which with the list's first row at 10 fits the box's height of 620.
constexpr int kShownRows = 4;
constexpr float kRowStep = 150;
// Notes that matter less than the pack's own texts.
constexpr Color kMuted = Color(0.72f, 0.76f, 0.8f, 1);

// A left-aligned label placed from the top left corner. It returns the label so that a caller can
// still change it, as the author and game notes do to align right.
Text* PackLabel(World& world, GameObject* parent, const std::string& name, const std::string& text,
                UiVec2 position, UiVec2 size, float font, Color color = Color::White()) {
    Text* t = MakeLabel(world, parent, name, text, Anchor::TopLeft, position, size, font, color);
    t->alignment = TextAlign::Left;
    return t;
}

}  // namespace

// A pack's own texts (name, author, description) and its fault messages are shown as written: the
// objects are named as names, which the translations leave alone.
void BuildPacksPanel(World& world, GameObject* canvas, MenuController& menu,
                     const std::vector<ContentPack>& packs) {
    // Makes one row per pack with a toggle, and records each row twice: the object in the
    // ScrollList, which moves it, and the button in the PacksPanel, which handles the click.
    GameObject* panel = Screen(world, canvas, "packsPanel", "PACKS");
    auto* component = panel->AddComponent<PacksPanel>();
    GameObject* box = MakePanel(world, panel, "packsBox", Anchor::Top, {0, 250}, {1560, 620}, kBox);
    // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge count;
    // the test prevents that.
    const size_t count =
        packs.size() > 0 ? packs.size() - 1 : 0;  // the shipped content is not listed
    if (count == 0) {
        PackLabel(world, box, "noPacksText",
                  "No packs found. Put a pack's folder, with its pack.json, in this folder:",
                  {40, 40}, {1480, 60}, 36);
        PackLabel(world, box, "packsFolderName", PackCatalog::UserFolder().string(), {40, 110},
                  {1480, 60}, 32, kGold);
    }
    // Four rows fill the box; more scroll, with a bar along the right edge showing where.
    auto* list = box->AddComponent<ScrollList>();
    list->visibleRows = kShownRows;
    list->firstRowY = 10;
    list->rowStep = kRowStep;
    const bool scrolls = count > size_t(kShownRows);
    // Rows start at 10 in a box 1560 wide. At 1540 they leave 10 on the right; at 1500 they end at
    // 1510, clear of the track, which begins at 1528.
    const float rowWidth = scrolls ? 1500 : 1540;
    if (scrolls) {
        GameObject* track = MakePanel(world, box, "packsScrollTrack", Anchor::TopRight, {-10, 10},
                                      {22, 600}, Color(1, 1, 1, 0.08f));
        list->thumb = MakePanel(world, track, "packsScrollThumb", Anchor::Top, {0, 0}, {22, 600},
                                kGold.WithAlpha(0.8f));
        // Must equal the height given to the track above, as the list knows the track only by this
        // number.
        list->trackHeight = 600;
    }
    const std::string running = GameVersion::Running();
    // Starts at 1 to pass over the shipped content, so row k belongs to packs[k + 1].
    for (size_t i = 1; i < packs.size(); ++i) {
        const ContentPack& p = packs[i];
        const std::string n = p.manifest.name;
        GameObject* row = MakePanel(world, box, "packRow." + n, Anchor::TopLeft, {10, 0},
                                    {rowWidth, kRowStep - 10}, Color(0.12f, 0.15f, 0.18f, 0.9f));
        list->rows.push_back(row);
        PackLabel(world, row, "packNameTitle", n + "  " + p.manifest.version, {24, 6}, {700, 56},
                  40, kGold);
        PackLabel(world, row, "packAuthorName", p.manifest.author, {700, 10}, {560, 50}, 32)
            ->alignment = TextAlign::Right;
        // A pack for an older game loads; the row says which game it was made for.
        const bool older = p.problem.empty() && p.manifest.MadeForOlderGame(running);
        if (older)
            PackLabel(world, row, "packGameText",
                      Phrase(ShownText("Made for Furrow {0}"), {p.manifest.game}), {860, 66},
                      {400, 44}, 28, kMuted)
                ->alignment = TextAlign::Right;
        // Beside the note the description is narrowed to 820, so it ends at 24 + 820 = 844 and the
        // note begins at 860.
        const float aboutWidth = older ? 820 : 1260;
        if (!p.problem.empty())
            PackLabel(world, row, "packProblemName", p.problem, {24, 64}, {1260, kRowStep - 80}, 28,
                      ui::kAlert);
        else
            PackLabel(world, row, "packAboutName", p.manifest.description, {24, 64},
                      {aboutWidth, kRowStep - 80}, 28);
        PacksPanel* packsPanel = component;
        // The handler keeps its own copy of the pack's name, so it does not depend on the packs
        // list after this function returns.
        Button* toggle =
            Bind(MakeButton(world, row, "PackToggleBtn." + n, "OFF", Anchor::Right, {-20, 0},
                            {200, 100}, kGrey),
                 "OnClickPackToggleBtn", [packsPanel, n] { packsPanel->OnClickPackToggle(n); });
        // The last value tells the panel that the pack has a problem.
        component->rows.push_back({n, toggle, toggle->caption(), !p.problem.empty()});
    }
    // Comes after the loop because the list must hold all its rows first: they were created at y =
    // 0 and get their places from firstRowY and rowStep.
    list->ScrollTo(0);
    BackButton(world, panel);
    menu.packsPanel = panel;
}

}  // namespace furrow
