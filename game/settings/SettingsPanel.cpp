#include "game/settings/SettingsPanel.h"

#include "game/settings/SettingOption.h"
#include "game/settings/SettingsPages.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {
constexpr Color kTabChosen = Color::Hex(0xF2C500);
constexpr Color kTab = Color::Hex(0x5A6168);
}  // namespace

void SettingsPanel::OnEnable() {
    OnClickTabBtn(page_);
    Refresh();
}

void SettingsPanel::OnClickTabBtn(int page) {
    if (page < 0 || page >= int(pages.size())) return;
    page_ = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(int(i) == page);
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        const bool chosen = int(i) == page;
        tabs[i]->color = chosen ? kTabChosen : kTab;
        // Not by colour alone: the open tab's caption is bold, and dark where white would not
        // read on its gold.
        if (auto* caption = tabs[i]->gameObject().GetComponentInChildren<Text>(true)) {
            caption->color = ReadableTextOn(tabs[i]->color);
            caption->bold = chosen;
        }
    }
}

void SettingsPanel::OnClickBackBtn() {
    if (onBack) onBack();
}

SettingsPanel::Row* SettingsPanel::Find(const std::string& option) {
    for (Row& row : rows)
        if (row.option && row.option->name == option) return &row;
    return nullptr;
}

const SettingsPanel::Row* SettingsPanel::RowOf(const Button* button) const {
    if (!button) return nullptr;
    for (const Row& row : rows)
        if (button == row.decrease || button == row.increase || button == row.optionBtn)
            return &row;
    return nullptr;
}

void SettingsPanel::Step(const std::string& option, int direction) {
    Row* row = Find(option);
    if (!row) return;
    const SettingOption& o = *row->option;
    const int now = StoredValue(o);
    // Sliders stop at their ends; toggles flip and choices go round.
    int next = now + direction * (o.kind == SettingOption::Kind::Slider ? o.step : 1);
    if (o.kind == SettingOption::Kind::Toggle) next = now ? 0 : 1;
    StoreValue(o, next);
    // One change may move others (a graphics preset sets its parts): show them all again.
    Refresh();
}

void SettingsPanel::Show(Row& row, int value) {
    if (row.slider) row.slider->SetValueWithoutNotify(float(value));
    const std::string caption = row.option->Caption(value);
    if (row.valueText) row.valueText->SetText(caption);
    if (row.optionBtn)
        if (Text* t = row.optionBtn->caption()) t->SetText(caption);
}

void SettingsPanel::Refresh() {
    for (Row& row : rows)
        if (row.option) Show(row, StoredValue(*row.option));
}

}  // namespace furrow
