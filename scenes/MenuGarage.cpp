// The garage (tractor list, arrows, stat bars, Buy / Select / Play) and the skin panel.
#include <algorithm>
#include <string>

#include "game/flow/SaveKeys.h"
#include "game/menu/MenuController.h"
#include "game/menu/SkinSelection.h"
#include "game/menu/VehicleStats.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuShowroom.h"
#include "scenes/MenuStyle.h"
#include "scenes/TractorSkins.h"
#include "scenes/UiPalette.h"

namespace furrow {

using namespace menu::style;
using hud::MakeBar;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

namespace {

// Places a label at y and its bar 56 units lower. With the bar's height of 36 a pair takes 92
// units, so the callers' spacing of 110 leaves 18 between pairs, and the last one, at 320, ends at
// 412 inside the 450-high box.
Slider* StatBar(World& world, GameObject* box, const std::string& name, const std::string& label,
                float y, int max) {
    MakeLabel(world, box, name + "Label", label, Anchor::TopLeft, {30, y}, {360, 50}, 38);
    Slider* bar =
        MakeBar(world, box, name, Anchor::TopLeft, {30, y + 56}, {380, 36}, 0, float(max));
    bar->fillColor = ui::kGold;
    return bar;
}

}  // namespace

// Creates the garage's widgets and leaves pointers to the ones that change in the menu's fields.
// Offers (price and ratings) come from content.garage and names and paints from tractors; the two
// lists are matched by index, so they must be in the same order.
void BuildGaragePanel(World& world, GameObject* canvas, MenuController& menu,
                      const MenuContent& content, const std::vector<TractorSpec>& tractors) {
    GameObject* panel = Screen(world, canvas, "vehicleSelectionPanel", "");
    MenuController* controller = &menu;

    // The stat box on the right, with the browsed tractor's name.
    GameObject* box =
        MakePanel(world, panel, "statsPanel", Anchor::TopRight, {-30, 140}, {440, 450}, kBox);
    menu.vehicleNameText =
        MakeLabel(world, box, "vehicleNameText", "", Anchor::Top, {0, 18}, {420, 70}, 46, kGold);
    // The bars run from 0 to statMax, the same scale as the ratings in the content, so a rating
    // can be set on its slider without conversion.
    menu.powerSlider = StatBar(world, box, "powerSlider", "POWER", 100, content.statMax);
    menu.handlingSlider = StatBar(world, box, "handlingSlider", "HANDLING", 210, content.statMax);
    menu.brakeSlider = StatBar(world, box, "brakeSlider", "BRAKE", 320, content.statMax);

    // The right column stands above the bottom row (Back, arrows, Paint), so a narrow window
    // never puts the arrows under Play.
    // Buy: child 0 its caption, child 1 the price label.
    Button* buy =
        Bind(MakeButton(world, panel, "PurchaseBtnVS", "BUY", Anchor::BottomRight, {-30, -310},
                        {440, 120}, kOrange),
             "OnClickPurchaseBtnVS", [controller] { controller->OnClickPurchaseBtnVS(); });
    // Moves the caption from the middle to the left part of the button to make room for the price.
    buy->caption()->gameObject().GetComponent<UiRect>()->Place(Anchor::Left, {20, 0}, {200, 100});
    // Has to be the first thing added to the button after it is made. Another child put in before
    // it would push the price away from position 1.
    MakeLabel(world, &buy->gameObject(), "priceText", "0$", Anchor::Right, {-20, 0}, {240, 100}, 48,
              kGold);
    menu.vehicleSelectionPurchaseBtn = buy;
    // Takes exactly the place and size of Buy, so the two are alternatives and one must be hidden
    // while the other is in use. Neither is hidden here; the controller gets both pointers.
    menu.vehicleSelectionSelectBtn =
        Bind(MakeButton(world, panel, "SelectBtnVehicleSelection", "SELECT", Anchor::BottomRight,
                        {-30, -310}, {440, 120}, kBlue),
             "OnClickSelectBtnVehicleSelection",
             [controller] { controller->OnClickSelectBtnVehicleSelection(); });
    // Play covers 170 to 300 units above the bottom edge and Buy or Select starts at 310, which
    // leaves a gap of 10 in the column.
    menu.playBtnVehicleSelection =
        Bind(MakeButton(world, panel, "PlayBtn", "PLAY", Anchor::BottomRight, {-30, -170},
                        {440, 130}, kGreen),
             "OnClickPlayBtn", [controller] { controller->OnClickGaragePlayBtn(); });
    Bind(MakeButton(world, panel, "SelectSkinBtn", "PAINT", Anchor::Bottom, {0, -40}, {300, 110},
                    kGrey),
         "OnClickSelectSkinBtn", [controller] { controller->OnClickSelectSkinBtn(); });

    // The arrows stand at -260 and 260 around Paint. Paint reaches 150 to each side and an arrow
    // begins at 205, so 55 units stay free between them.
    menu.previousBtnVehicleSelection =
        Bind(MakeButton(world, panel, "PreviousVehicleSelectionBtn", "<", Anchor::Bottom,
                        {-260, -40}, {110, 110}, kGrey),
             "OnClickPreviousVehicleSelectionBtn",
             [controller] { controller->OnClickPreviousVehicleSelectionBtn(); });
    menu.nextBtnVehicleSelection = Bind(MakeButton(world, panel, "NextVehicleSelectionBtn", ">",
                                                   Anchor::Bottom, {260, -40}, {110, 110}, kGrey),
                                        "OnClickNextVehicleSelectionBtn", [controller] {
                                            controller->OnClickNextVehicleSelectionBtn();
                                        });

    // The list of tractors on the left, a page of them at a time: the arrows step through them
    // all and the list turns to the page of the one in view.
    GameObject* list =
        MakePanel(world, panel, "tractorScrollBtns", Anchor::TopLeft, {30, 140}, {360, 640}, kBox);
    // Stops at the end of the shorter list, since an entry needs both an offer and a tractor.
    for (size_t i = 0; i < content.garage.size() && i < tractors.size(); ++i) {
        const GarageEntry& offer = content.garage[i];
        // The row starts again at 0 on each page, so entries of different pages lie at the same
        // place and only one page may be visible at a time. Rows are 122 apart and 108 high; five
        // of them end at 20 + 4 * 122 + 108 = 616 of the list's 640.
        const float row = float(i % size_t(MenuController::kGaragePageSize));
        Button* entry = LockableButton(world, list, "VehicleBtn." + std::to_string(i),
                                       tractors[i].name, Anchor::Top, {0, 20 + row * 122},
                                       {320, 108}, FromHex(tractors[i].paint), 32);
        // The entry object itself carries the tractor's offer, so the objects in tractorScrollBtns
        // are enough to read price, ratings and purchase key from.
        auto* stats = entry->gameObject().AddComponent<VehicleStats>();
        stats->index = int(i);
        stats->purchasedKey = PackTractorKeys::Purchased(int(i));
        stats->price = offer.price;
        stats->power = offer.power;
        stats->handling = offer.handling;
        stats->brake = offer.brake;
        // Pushed in tractor order, so the position in this list equals stats->index.
        menu.tractorScrollBtns.push_back(&entry->gameObject());
    }
    // Stands 10 units under the list, which ends at 140 + 640 = 780.
    menu.garagePageText = MakeLabel(world, panel, "garagePageText", "", Anchor::TopLeft, {30, 790},
                                    {360, 60}, 36, kGold);
    menu.garagePageText->gameObject().SetActive(false);
    BackButton(world, panel);
    menu.vehicleSelectionPanel = panel;
}

// Builds one group of entries for each tractor and gives every entry a SkinSelection that ties its
// texture to two materials: the showroom's and the one used in play. The showroom must be built
// first, because its materials are read here. Index t means the same tractor in skinsScroll,
// gamePlayMaterials and showroomMaterials.
void BuildSkinPanel(World& world, GameObject* canvas, MenuController& menu,
                    const std::vector<TractorSkinSet>& skins, const Showroom& showroom) {
    GameObject* panel = Screen(world, canvas, "skinSelectionPanel", "");
    MenuController* controller = &menu;
    menu.skinSelectionPurchaseBtn =
        Bind(MakeButton(world, panel, "PurchaseBtnSS", "BUY", Anchor::BottomRight, {-30, -30},
                        {420, 130}, kOrange),
             "OnClickPurchaseBtnSS", [controller] { controller->OnClickPurchaseBtnSS(); });
    // Hidden at the start because Done occupies the same corner at the same size.
    menu.skinSelectionPurchaseBtn->gameObject().SetActive(false);
    // Its click is attached by the first skin entry to start.
    menu.skinSelectionSelectBtn = MakeButton(world, panel, "SelectBtn", "DONE", Anchor::BottomRight,
                                             {-30, -30}, {420, 130}, kGreen);

    GameObject* list =
        MakePanel(world, panel, "skinsScroll", Anchor::TopLeft, {30, 140}, {400, 640}, kBox);
    // Checks both lists, because showroom.materials is indexed by tractor further down.
    for (size_t tractor = 0; tractor < skins.size() && tractor < showroom.materials.size();
         ++tractor) {
        GameObject* group = world.CreateObject("skinsScroll." + std::to_string(tractor), list);
        // Every group fills the whole list, so the groups lie on top of each other and only the
        // browsed tractor's may be shown.
        group->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
        // Fetched by name from the world's library, or created there if it is not present yet. All
        // skins of one tractor share this material.
        auto gamePlayMat =
            MaterialLibrary::Of(world).GetOrCreate(TractorPaintMaterialName(int(tractor)));
        menu.gamePlayMaterials.push_back(gamePlayMat);
        // Four skins fill the list; pack skins after them make the entries shorter.
        const size_t count = skins[tractor].skins.size();
        // Four skins or fewer stand 150 apart, the fourth ending at 20 + 450 + 136 = 606 of 640.
        // With six skins the step becomes 600 / 6 = 100 and a button is 86 high.
        const float step = count > 4 ? 600.0f / float(count) : 150.0f;
        for (size_t i = 0; i < count; ++i) {
            const SkinLook& look = skins[tractor].skins[i];
            Button* entry =
                hud::MakeButton(world, group, "SkinScrollBtn." + std::to_string(i), "", Anchor::Top,
                                {0, 20 + float(i) * step}, {370, step - 14}, kGrey);
            GameObject* entryObject = &entry->gameObject();
            // 0: the lock, 1: the status label, 2: the swatch.
            GameObject* lock = MakePanel(world, entryObject, "lockImage", Anchor::Stretch, {0, 0},
                                         {0, 0}, Color(0, 0, 0, 0.35f));
            // The sheet covers the whole entry; as a raycast target it would catch the press meant
            // for the button under it.
            lock->GetComponent<Panel>()->raycastTarget = false;
            // A child of the lock sheet, not of the entry, so it comes and goes with the sheet and
            // leaves the entry's child numbers alone.
            GameObject* padlock = world.CreateObject("padlock", lock);
            padlock->AddComponent<UiRect>()->Place(Anchor::TopRight, {-8, 8}, {52, 52});
            // The same name as menu::icons::kLock, written out here, so a change to that constant
            // has to be repeated in this line.
            padlock->AddComponent<Image>("IconLock")->raycastTarget = false;
            MakeLabel(world, entryObject, "statusTxt", "", Anchor::Right, {-10, 0}, {210, 80}, 32);
            auto texture = SkinTexture(world, int(tractor), int(i), look);
            GameObject* swatch = world.CreateObject("swatch", entryObject);
            // The swatch is a square that keeps 14 units free above and below: 108 in a 136-high
            // button at a step of 150, and 100 - 42 = 58 in an 86-high one at a step of 100.
            swatch->AddComponent<UiRect>()->Place(
                Anchor::Left, {14, 0}, {std::min(108.0f, step - 42), std::min(108.0f, step - 42)});
            // The image finds the texture by name, while the SkinSelection below holds the texture
            // itself.
            auto* image = swatch->AddComponent<Image>(texture->name());
            image->raycastTarget = false;
            image->cornerRadius = 16;
            auto* skin = entryObject->AddComponent<SkinSelection>();
            skin->price = look.price;
            skin->index = int(i);
            skin->tractorIndex = int(tractor);
            skin->tractorname = keys::TractorName(int(tractor));
            skin->unlockKey = look.unlockKey;
            skin->vehicleTexture = texture;
            skin->skinSelectionMat = showroom.materials[tractor];
            skin->gamePlayMat = gamePlayMat;
        }
        // Pushed even when the tractor has no skins, which keeps the indexes of later tractors
        // right.
        menu.skinsScroll.push_back(group);
    }
    menu.showroomMaterials = showroom.materials;
    BackButton(world, panel);
    menu.skinSelectionPanel = panel;
}

}  // namespace furrow
