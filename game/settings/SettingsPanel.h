#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class Button;
class GameObject;
class Slider;
class Text;
struct SettingOption;

/// The settings panel's tabs and its value rows (sliders, toggles, choices): shows the page of
/// the chosen tab, shows each row's stored value, and stores and applies a change at once.
class SettingsPanel : public Component {
  public:
    /// The widgets of one value row, made by the panel's builder from its option.
    struct Row {
        const SettingOption* option = nullptr;
        Slider* slider = nullptr;     // sliders
        Button* decrease = nullptr;   // sliders
        Button* increase = nullptr;   // sliders
        Button* optionBtn = nullptr;  // toggles and choices: pressing steps on
        Text* valueText = nullptr;
    };

    std::vector<Button*> tabs;
    /// One page object per tab, in the same order.
    std::vector<GameObject*> pages;
    std::vector<Row> rows;
    /// Leaves the panel (the menu's back navigation, or back to the pause screen).
    std::function<void()> onBack;

    int currentPage() const { return page_; }
    void OnClickTabBtn(int page);
    void OnClickIncreaseBtn(const std::string& option) { Step(option, +1); }
    void OnClickDecreaseBtn(const std::string& option) { Step(option, -1); }
    void OnClickOptionBtn(const std::string& option) { Step(option, +1); }
    void OnClickBackBtn();
    /// One step up (+1) or down (-1) of the named option's value.
    void Step(const std::string& option, int direction);
    /// The row that owns a button (its slider's ends or its option button), or null.
    const Row* RowOf(const Button* button) const;
    /// Shows the stored values again.
    void Refresh();

    void OnEnable() override;

  private:
    void Show(Row& row, int value);
    Row* Find(const std::string& option);
    int page_ = 0;
};

}  // namespace furrow
