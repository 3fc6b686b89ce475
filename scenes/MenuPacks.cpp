// The packs panel of the main menu.
#include <algorithm>
#include <string>

#include "game/menu/MenuController.h"
#include "game/menu/PacksPanel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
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
    GameObject* panel = Screen(world, canvas, "packsPanel", "PACKS");
    auto* component = panel->AddComponent<PacksPanel>();
    GameObject* box = MakePanel(world, panel, "packsBox", Anchor::Top, {0, 250}, {1560, 620}, kBox);
    const size_t count =
        packs.size() > 0 ? packs.size() - 1 : 0;  // the shipped content is not listed
    if (count == 0) {
        PackLabel(world, box, "noPacksText",
                  "No packs found. Put a pack's folder, with its pack.json, in this folder:",
                  {40, 40}, {1480, 60}, 36);
        PackLabel(world, box, "packsFolderName", PackCatalog::UserFolder().string(), {40, 110},
                  {1480, 60}, 32, kGold);
    }
    const float step = std::min(150.0f, 600.0f / float(std::max<size_t>(count, 1)));
    for (size_t i = 1; i < packs.size(); ++i) {
        const ContentPack& p = packs[i];
        const std::string n = p.manifest.name;
        const float y = 10 + float(i - 1) * step;
        GameObject* row = MakePanel(world, box, "packRow." + n, Anchor::TopLeft, {10, y},
                                    {1540, step - 10}, Color(0.12f, 0.15f, 0.18f, 0.9f));
        PackLabel(world, row, "packNameTitle", n + "  " + p.manifest.version, {24, 6}, {700, 56},
                  40, kGold);
        PackLabel(world, row, "packAuthorName", p.manifest.author, {700, 10}, {560, 50}, 32)
            ->alignment = TextAlign::Right;
        if (!p.problem.empty())
            PackLabel(world, row, "packProblemName", p.problem, {24, 64}, {1260, step - 80}, 26,
                      ui::kAlert);
        else
            PackLabel(world, row, "packAboutName", p.manifest.description, {24, 64},
                      {1260, step - 80}, 28);
        PacksPanel* packsPanel = component;
        Button* toggle =
            Bind(MakeButton(world, row, "PackToggleBtn." + n, "OFF", Anchor::Right, {-20, 0},
                            {200, std::min(100.0f, step - 30)}, kGrey),
                 "OnClickPackToggleBtn", [packsPanel, n] { packsPanel->OnClickPackToggle(n); });
        component->rows.push_back({n, toggle, toggle->caption(), !p.problem.empty()});
    }
    BackButton(world, panel);
    menu.packsPanel = panel;
}

}  // namespace furrow
