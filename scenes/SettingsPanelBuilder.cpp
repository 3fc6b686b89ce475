/*
 * Builds the settings panel as a tree of UI objects, driven by the table that SettingsPages()
 * returns. BuildSettingsScreen makes the root object and the components on it, then a tab and a
 * page box for each table entry, and the row helpers fill a page from its options. Each value row
 * is recorded in SettingsPanel and each key slot in KeyBindingRows, so those components can find
 * their widgets again. Button handlers hold plain pointers to these components, and rows hold the
 * addresses of table options, so both must outlive the buttons.
 */
#include "scenes/SettingsPanelBuilder.h"

#include <algorithm>
#include <string>

#include "game/menu/Settings.h"
#include "game/settings/ControlActions.h"
#include "game/settings/KeyBindingRows.h"
#include "game/settings/SettingsKeys.h"
#include "game/settings/SettingsPages.h"
#include "game/settings/SettingsPanel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuStyle.h"

namespace furrow {
namespace {

using namespace menu::style;
using hud::MakeBar;
using hud::MakeButton;
using hud::MakeLabel;
using hud::MakePanel;

// On the 1920x1080 reference: the tabs under the heading, the page box under them and the back
// button's row along the bottom.
constexpr float kTabsTop = 254;
// The box ends at 350 + 570 = 920 of 1080, which leaves 160 for the back button: 110 high and 40
// above the bottom edge.
constexpr float kBoxTop = 350;
// Row positions count from the box's left edge. The rightmost part of a value row ends at 1300 +
// 210 = 1510, so 50 stays free on the right as on the left.
constexpr UiVec2 kBoxSize = {1560, 570};
constexpr float kLabelFont = 44;
constexpr float kKeyFont = 32;

/// The sizes of a value row: a page's own, or the compact one that fits nine rows in the box.
struct RowMetrics {
    // The drops are added to the row's y to line a button or bar up with the taller label. In the
    // normal row that is (90 - 80) / 2 = 5 for buttons and (90 - 40) / 2 = 25 for the bar.
    float spacing, labelHeight, font, buttonHeight, buttonDrop, barHeight, barDrop;
};
constexpr RowMetrics kRow = {120, 90, kLabelFont, 80, 5, 40, 25};
// Compact rows start at y 12, so the ninth starts at 12 + 8 * 60 = 492 and ends at 548, inside the
// 570 box. Normal rows start at 40 and only four fit: a fifth would end at 40 + 4 * 120 + 90 =
// 610.
constexpr RowMetrics kCompactRow = {60, 56, 30, 52, 2, 28, 12};

/// A row's button, its caption at the row's font.
Button* RowButton(World& world, GameObject* page, const std::string& name, const char* caption,
                  UiVec2 position, float width, const RowMetrics& m, Color color) {
    Button* b = MakeButton(world, page, name, caption, Anchor::TopLeft, position,
                           {width, m.buttonHeight}, color);
    // The test compares addresses, not sizes, so the metrics must be passed by reference all the
    // way down. A copy of kCompactRow would leave the caption at MakeButton's own font size.
    if (&m == &kCompactRow)
        if (Text* t = b->caption()) t->fontSize = m.font;
    return b;
}

// MakeLabel takes no alignment, so it is set afterwards on the text it returns.
Text* LeftLabel(World& world, GameObject* parent, const std::string& name, const std::string& text,
                UiVec2 position, UiVec2 size, float font) {
    Text* t = MakeLabel(world, parent, name, text, Anchor::TopLeft, position, size, font);
    t->alignment = TextAlign::Left;
    return t;
}

/// A row's label on the left, and the row that holds its option.
SettingsPanel::Row StartRow(World& world, GameObject* page, const SettingOption& o, float y,
                            const RowMetrics& m) {
    LeftLabel(world, page, "label." + o.name, o.label, {50, y}, {500, m.labelHeight}, m.font);
    SettingsPanel::Row row;
    // The row points at the table's option and does not copy it, so the option must stay at this
    // address while the panel exists.
    row.option = &o;
    return row;
}

// Lays out label, minus button, bar, plus button and value text from left to right, at x 50, 560,
// 670, 1190 and 1300. The buttons go through SettingsPanel by option name, while the bar stores
// its value directly.
void SliderRow(World& world, GameObject* page, SettingsPanel& panel, const SettingOption& o,
               float y, const RowMetrics& m) {
    const std::string& n = o.name;
    SettingsPanel::Row row = StartRow(world, page, o, y, m);
    SettingsPanel* p = &panel;
    // The handler captures n by value, which copies the string although n is a reference here. The
    // click can therefore come long after this function has returned.
    row.decrease =
        Bind(RowButton(world, page, "DecreaseBtn." + n, "-", {560, y + m.buttonDrop}, 90, m, kGrey),
             "OnClickDecreaseBtn", [p, n] { p->OnClickDecreaseBtn(n); });
    Slider* bar = MakeBar(world, page, "slider." + n, Anchor::TopLeft, {670, y + m.barDrop},
                          {500, m.barHeight}, float(o.minValue), float(o.maxValue));
    bar->interactable = true;
    bar->showHandle = true;
    bar->wholeNumbers = true;
    // Storing comes before Refresh, so the panel refreshes from the new value. The listener refers
    // to the option itself in the table, which has to live as long as the slider.
    bar->onValueChanged.AddListener([p, &o](float v) {
        // A drag lands on the nearest step.
        StoreValue(o, int(v + 0.5f));
        p->Refresh();
    });
    row.slider = bar;
    row.increase = Bind(
        RowButton(world, page, "IncreaseBtn." + n, "+", {1190, y + m.buttonDrop}, 90, m, kGrey),
        "OnClickIncreaseBtn", [p, n] { p->OnClickIncreaseBtn(n); });
    row.valueText = MakeLabel(world, page, "valueText." + n, "", Anchor::TopLeft, {1300, y},
                              {210, m.labelHeight}, m.font, kGold);
    // The row goes in last because the panel's list holds a copy: a widget assigned to the local
    // row after this would not reach the panel.
    panel.rows.push_back(row);
}

// Serves both toggles and choices: one wide button in place of the slider's parts. Only option and
// optionBtn are filled in, so code that walks panel.rows must expect rows without a slider or
// value text.
void ChoiceRow(World& world, GameObject* page, SettingsPanel& panel, const SettingOption& o,
               float y, const RowMetrics& m) {
    const std::string& n = o.name;
    SettingsPanel::Row row = StartRow(world, page, o, y, m);
    SettingsPanel* p = &panel;
    row.optionBtn =
        Bind(RowButton(world, page, "OptionBtn." + n, " ", {560, y + m.buttonDrop}, 400, m, kBlue),
             "OnClickOptionBtn", [p, n] { p->OnClickOptionBtn(n); });
    panel.rows.push_back(row);
}

/// Mute: the sound button of old, its picture showing whether sound is on.
void MuteRow(World& world, GameObject* page, Settings& settings, float y) {
    // This row uses the normal sizes whatever the page's metrics are, so on a compact page it
    // would stand taller than its neighbours.
    LeftLabel(world, page, "soundLabel", "Sound", {50, y}, {500, 90}, kLabelFont);
    Settings* s = &settings;
    // The button is 100 high beside a 90 high label, so it starts 5 above the row to share its
    // middle.
    Button* mute = Bind(
        MakeButton(world, page, "MuteBtn", "", Anchor::TopLeft, {560, y - 5}, {150, 100}, kBlue),
        "OnClickMuteBtn", [s] { s->OnClickMuteBtn(); });
    mute->gameObject().AddComponent<Image>(menu::icons::kSoundOn);
    // Settings gets the whole object, the one that carries both the button and its picture. The
    // two pictures themselves are set in BuildSettingsScreen.
    settings.muteBtn = &mute->gameObject();
    LeftLabel(world, page, "muteHint", "silences everything; the volumes stay as set", {740, y},
              {780, 90}, 34);
}

/// The on-screen controls: arrows or the steering wheel, the chosen one framed in gold.
void SchemeRow(World& world, GameObject* page, Settings& settings, float y) {
    LeftLabel(world, page, "controlsLabel", "On-screen controls", {50, y}, {500, 90}, kLabelFont);
    struct Scheme {
        const char* button;
        const char* caption;
        const char* handler;
        const char* highlighter;
        float x;
    };
    // Each frame is 280 wide and starts 10 left of its button, so the frames span 550 to 830 and
    // 850 to 1130, with 20 between them. Moving one button means checking that gap.
    const Scheme schemes[] = {
        {"DirectionalBtn", "ARROWS", "OnClickDirectionalBtn", "highlighterDirectional", 560},
        {"SteeringBtn", "WHEEL", "OnClickSteeringBtn", "highlighterSteering", 860},
    };
    Settings* s = &settings;
    for (const Scheme& scheme : schemes) {
        // The highlighter is a gold frame behind the button.
        GameObject* frame = MakePanel(world, page, scheme.highlighter, Anchor::TopLeft,
                                      {scheme.x - 10, y - 10}, {280, 120}, kGold);
        // The frame reaches 10 past the button on every side. As it is no raycast target, that
        // gold margin does not catch the pointer.
        frame->GetComponent<Panel>()->raycastTarget = false;
        Button* b = MakeButton(world, page, scheme.button, scheme.caption, Anchor::TopLeft,
                               {scheme.x, y}, {260, 100}, kGrey);
        // The name is compared as a std::string because comparing two char pointers would compare
        // addresses. Any other name takes the arrows branch, so a third scheme needs a branch of
        // its own.
        if (std::string(scheme.button) == "SteeringBtn") {
            Bind(b, scheme.handler, [s] { s->OnClickSteeringBtn(); });
            settings.highlighterSteering = frame;
        } else {
            Bind(b, scheme.handler, [s] { s->OnClickDirectionalBtn(); });
            settings.highlighterDirectional = frame;
        }
    }
}

/// The Controls page: a row per action, two keyboard columns and two gamepad columns.
void KeyRows(World& world, GameObject* page, KeyBindingRows& keys, const SettingsPage& table) {
    // Eleven actions fit: the last starts at 54 + 10 * 46 = 514 and its buttons, 38 high, end at
    // 552. A twelfth would end at 598, below the 570 box.
    const float rowHeight = 46, top = 54;
    // Slots start 262 apart, at 470, 732, 994 and 1256, and the fourth ends at 1506. Each heading
    // spans two slots and the gap between them, 512 wide.
    const float firstSlot = 470, slotWidth = 250, gap = 12;
    MakeLabel(world, page, "keyboardHeading", "KEYBOARD", Anchor::TopLeft, {firstSlot, 8},
              {2 * slotWidth + gap, 44}, kKeyFont, kGold);
    MakeLabel(world, page, "gamepadHeading", "GAMEPAD", Anchor::TopLeft,
              {firstSlot + 2 * (slotWidth + gap), 8}, {2 * slotWidth + gap, 44}, kKeyFont, kGold);
    KeyBindingRows* k = &keys;
    float y = top;
    for (const SettingOption& o : table.options) {
        // Other kinds are skipped before y moves on, so they leave no empty line among the key
        // rows.
        if (o.kind != SettingOption::Kind::Keys) continue;
        LeftLabel(world, page, "label." + o.action, o.label, {50, y}, {410, rowHeight - 6},
                  kKeyFont + 4);
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
            const std::string name = "BindBtn." + o.action + "." + std::to_string(slot);
            Button* b = MakeButton(world, page, name, "-", Anchor::TopLeft,
                                   {firstSlot + float(slot) * (slotWidth + gap), y},
                                   {slotWidth, rowHeight - 8}, kGrey);
            b->cornerRadius = 12;
            if (Text* t = b->caption()) t->fontSize = kKeyFont;
            // The action's name and the slot number are copied into the handler, since both loop
            // variables are gone by the time of a click.
            Bind(b, "OnClickBindBtn",
                 [k, action = o.action, slot] { k->OnClickBindBtn(action, slot); });
            // Slots are listed action by action, in table order, and each entry carries its action
            // and slot number so a button can be matched without counting.
            keys.slots.push_back({o.action, slot, b});
        }
        y += rowHeight;
    }
}

}  // namespace

// Works from the outside in: root, backdrop, heading, components, then tabs with their pages, and
// the back button last. The components must exist before the pages, because the row helpers write
// into them and the handlers capture them. Setup is needed only during the call, as onBack is
// copied into SettingsPanel.
GameObject* BuildSettingsScreen(World& world, GameObject* parent, const SettingsPanelSetup& setup) {
    // The sound button's pictures (the menu has them already; the pause screen may not).
    menu::icons::Install(world);
    GameObject* panel = world.CreateObject(setup.name, parent);
    panel->AddComponent<UiRect>()->Place(Anchor::Stretch, {0, 0}, {0, 0});
    if (setup.backdrop) {
        // Over the pause screen: it also keeps clicks off the buttons below.
        GameObject* shade = MakePanel(world, panel, "settingsBackdrop", Anchor::Stretch, {0, 0},
                                      {0, 0}, Color(0.04f, 0.05f, 0.07f, 0.94f));
        shade->GetComponent<Panel>()->cornerRadius = 0;
    }
    GameObject* band =
        MakePanel(world, panel, "settingsHeading", Anchor::Top, {0, 130}, {900, 110}, kBox);
    MakeLabel(world, band, "settingsTitle", "SETTINGS", Anchor::Stretch, {0, 0}, {0, 0}, 64, kGold);
    // The panel starts hidden and nothing below shows it again, so the caller has to activate it.
    panel->SetActive(false);
    auto* settings = panel->AddComponent<Settings>();
    settings->muteImage = menu::icons::kSoundOff;
    settings->unMuteImage = menu::icons::kSoundOn;
    auto* tabs = panel->AddComponent<SettingsPanel>();
    tabs->onBack = setup.onBack;
    // SettingsKeys gets the panel here, but its bindings only when the loop meets the page named
    // "controls".
    auto* keys = panel->AddComponent<SettingsKeys>();
    keys->panel = tabs;

    // Rows and slider listeners keep addresses of options inside this table, so it must not be
    // rebuilt or reordered while a panel exists.
    const std::vector<SettingsPage>& table = SettingsPages();
    // More tabs are narrower, so the row stays inside the page box's width.
    const float tabWidth = std::min(330.0f, 1200.0f / float(table.size())), tabGap = 24;
    // Centres the row of tabs on the top anchor. With five pages a tab is min(330, 1200 / 5) = 240
    // wide and the first sits at -(240 + 24) * 4 / 2 = -528, the last at +528. Their outer edges
    // are at 648 either side, inside the box's 780.
    const float firstTab = -(tabWidth + tabGap) * float(table.size() - 1) / 2;
    for (size_t i = 0; i < table.size(); ++i) {
        const SettingsPage& p = table[i];
        // The handler captures this copy, so each tab keeps its own page number after the loop
        // ends.
        const int index = int(i);
        tabs->tabs.push_back(
            Bind(MakeButton(world, panel, "TabBtn." + p.name, p.caption, Anchor::Top,
                            {firstTab + float(i) * (tabWidth + tabGap), kTabsTop}, {tabWidth, 80},
                            kGrey),
                 "OnClickTabBtn", [tabs, index] { tabs->OnClickTabBtn(index); }));
        GameObject* page = MakePanel(world, panel, "pages." + std::to_string(i), Anchor::Top,
                                     {0, kBoxTop}, kBoxSize, kBox);
        // Tabs and pages are appended once per turn, so tabs->tabs[i] and tabs->pages[i] belong
        // together. Skipping one of the two for some page would shift all later pairs.
        tabs->pages.push_back(page);
        // This has to stay a reference: RowButton recognises the compact sizes by their address.
        const RowMetrics& m = p.compact ? kCompactRow : kRow;
        float y = p.compact ? 12 : 40;
        // Key options match neither branch and leave y alone; KeyRows places them on the controls
        // page with its own spacing.
        for (const SettingOption& o : p.options) {
            if (o.kind == SettingOption::Kind::Slider) {
                SliderRow(world, page, *tabs, o, y, m);
                y += m.spacing;
            } else if (o.kind == SettingOption::Kind::Toggle ||
                       o.kind == SettingOption::Kind::Choice) {
                ChoiceRow(world, page, *tabs, o, y, m);
                y += m.spacing;
            }
        }
        // The extra rows are chosen by page name and start at the y the table's rows left off, so
        // they come below them. Renaming a page in the table drops its extras here.
        if (p.name == "sound") MuteRow(world, page, *settings, y);
        // Without this row the two highlighter fields of Settings are not assigned here.
        if (p.name == "driving" && setup.withScheme) SchemeRow(world, page, *settings, y);
        if (p.name == "controls") {
            auto* rows = page->AddComponent<KeyBindingRows>();
            KeyRows(world, page, *rows, p);
            keys->bindings = rows;
            // Under the box, between the back button and restore defaults.
            // Boxed: gold over the bare farm would not read.
            GameObject* notice = MakePanel(world, page, "noticeBox", Anchor::BottomLeft, {300, 120},
                                           {820, 90}, kBox);
            rows->noticeText = MakeLabel(world, notice, "noticeText", "", Anchor::Stretch, {0, 0},
                                         {8, 0}, kKeyFont, kGold);
            // Measured from the page's left edge, the notice spans 300 to 1120 and this button
            // 1140 to 1560, so 20 stays between them. Both are children of the page and so are
            // hidden with it, although they lie below its box.
            Button* restore = MakeButton(world, page, "RestoreDefaultsBtn", "RESTORE DEFAULTS",
                                         Anchor::BottomRight, {0, 130}, {420, 100}, kOrange);
            if (Text* t = restore->caption()) t->fontSize = 34;
            Bind(restore, "OnClickRestoreDefaultsBtn",
                 [rows] { rows->OnClickRestoreDefaultsBtn(); });
        }
    }
    // A child of the panel and not of a page, so it stays whichever page is showing. The click
    // goes through SettingsPanel, which was given setup.onBack above.
    Bind(MakeButton(world, panel, "BackBtn", setup.backCaption, Anchor::BottomLeft, {40, -40},
                    {280, 110}, kGrey),
         "OnClickBackBtn", [tabs] { tabs->OnClickBackBtn(); });
    return panel;
}

}  // namespace furrow
