// Every label of the menu and the gameplay screens, in every shipped language: translated, and
// laid out in its widget at 1280 x 720 without running over its edges.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../platform/window/HeadlessImGui.h"
#include "GamePlayFixture.h"
#include "MainMenuFixture.h"
#include "game/settings/ControlActions.h"
#include "platform/content/ContentFolder.h"
#include "platform/i18n/Translator.h"
#include "platform/input/Keys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace furrow {
namespace {

constexpr float kWidth = 1280, kHeight = 720;

struct Label {
    std::string where;  // object path, for messages
    std::string english;
    float px = 0;  // screen pixels
    bool bold = false, wrap = true;
    ScreenRect rect;
};

struct Fonts {
    test::HeadlessImGui imgui;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    Fonts() {
        regular = imgui.AddFont("DejaVuSans.ttf", 40);
        bold = imgui.AddFont("DejaVuSans-Bold.ttf", 40);
        imgui.Build();
    }
};

Label LabelOf(const Text& t) {
    Label l;
    const GameObject& o = t.gameObject();
    l.where = o.Path();
    l.english = t.text();
    const Canvas* canvas = o.GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->ScaleFactor(kWidth, kHeight) : Canvas::DefaultScaleFactor(kWidth, kHeight);
    l.px = std::max(6.0f, t.fontSize * scale);
    l.bold = t.bold;
    l.wrap = t.wrap;
    UiLayout::RectOf(o, kWidth, kHeight, l.rect);
    return l;
}

std::vector<Label> LabelsOf(World& world) {
    std::vector<Label> out;
    for (GameObject* root : world.Roots())
        for (Text* t : root->GetComponentsInChildren<Text>(true)) {
            if (t->text().empty()) continue;
            out.push_back(LabelOf(*t));
            // The open tab's caption turns bold: each must fit so too.
            if (out.back().where.find("TabBtn.") != std::string::npos && !out.back().bold) {
                out.push_back(out.back());
                out.back().bold = true;
            }
        }
    return out;
}

// The lines `text` is drawn in, as the painter breaks them, and whether each fits `width`.
bool Fits(const Fonts& fonts, const Label& l, const std::string& text, std::string& why) {
    ImFont* font = l.bold ? fonts.bold : fonts.regular;
    const float k = l.px / font->FontSize;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? nl : nl - start);
        const char* b = para.c_str();
        const char* e = b + para.size();
        if (b == e) ++lines;
        while (b < e) {
            const char* cut = l.wrap ? font->CalcWordWrapPositionA(k, b, e, l.rect.width) : e;
            // ImGui breaks a word wider than the box inside it (the painter too): an overflow.
            if (cut == b || (cut < e && *cut != ' ' && cut[-1] != ' ')) {
                why = "a word of \"" + para + "\" is wider than the " +
                      std::to_string(int(l.rect.width)) + " px box";
                return false;
            }
            const char* end = cut;
            while (end > b && end[-1] == ' ') --end;
            const float w = font->CalcTextSizeA(l.px, 1e9f, 0, b, end).x;
            if (w > l.rect.width + 0.5f) {
                why = "\"" + std::string(b, end) + "\" is " + std::to_string(int(w)) +
                      " px wide in a " + std::to_string(int(l.rect.width)) + " px box";
                return false;
            }
            ++lines;
            b = cut;
            while (b < e && *b == ' ') ++b;
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const float height = float(lines) * l.px * 1.15f;
    // One line may stand a little over a low box (its glyphs are lower than the line height).
    const float room = l.rect.height + (lines == 1 ? l.px * 0.25f : 0.5f);
    if (height > room) {
        why = std::to_string(lines) + " lines need " + std::to_string(int(height)) + " px in a " +
              std::to_string(int(l.rect.height)) + " px box";
        return false;
    }
    return true;
}

bool HasLetter(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// The labels shown under one language's test: the whole menu with each dialog text, and the
// gameplay screens of every mode with each level objective in the objective box.
std::vector<Label> AllLabels() {
    std::vector<Label> all;
    {
        test::MainMenuFixture menu;
        menu.Open();
        std::vector<Label> labels = LabelsOf(menu.world());
        all.insert(all.end(), labels.begin(), labels.end());
        MainMenuPopUp* popup = MainMenuPopUp::instance;
        EXPECT_NE(popup, nullptr);
        if (popup) {
            auto dialogs = {+[](MainMenuPopUp& p) { p.PrivcyPolicy(); },
                            +[](MainMenuPopUp& p) { p.MoreGames(); },
                            +[](MainMenuPopUp& p) { p.Rateus(); },
                            +[](MainMenuPopUp& p) { p.Exit([] {}); }};
            for (auto open : dialogs) {
                open(*popup);
                for (Text* t : popup->gameObject().GetComponentsInChildren<Text>(true))
                    if (!t->text().empty()) all.push_back(LabelOf(*t));
            }
        }
    }
    for (const char* mode : {"farming", "transport", "checkpoint", "freemode"}) {
        test::GamePlayFixture play(mode, 0);
        std::vector<Label> labels = LabelsOf(*play.world);
        all.insert(all.end(), labels.begin(), labels.end());
        if (!play.gc().objectiveText) continue;
        const Label box = LabelOf(*play.gc().objectiveText);
        std::ifstream in(ContentFolder::File("levels/" + std::string(mode) + ".json"));
        const nlohmann::json levels = nlohmann::json::parse(in, nullptr, false);
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object())
                for (const auto& [key, v] : j.items()) {
                    if (key == "objectiveText" && v.is_array())
                        for (const auto& s : v)
                            if (s.is_string()) {
                                Label l = box;
                                l.english = s.get<std::string>();
                                all.push_back(l);
                            }
                    walk(v);
                }
            else if (j.is_array())
                for (const auto& v : j) walk(v);
        };
        walk(levels);
        // Once the level starts: the objective of the modes without level objectives, and the
        // first level's control hints.
        play.Run(0.1);
        if (const std::string shown = play.gc().objectiveText->text(); !shown.empty()) {
            Label l = box;
            l.english = shown;
            all.push_back(l);
        }
        if (GameObject* hints = play.world->Find("controlHintsText"))
            if (Text* t = hints->GetComponent<Text>(); t && !t->text().empty())
                all.push_back(LabelOf(*t));
    }
    return all;
}

// Names the player gave no language: tractor and skin names and the level numbers on buttons.
bool IsName(const std::string& where) {
    return where.find("VehicleBtn.") != std::string::npos ||
           where.find("OptionBtn.Language") != std::string::npos ||
           where.find("Name") != std::string::npos;
}

TEST(TranslatedLabels, EveryLabelIsTranslatedInEveryLanguageAndFitsItsWidget) {
    const Fonts fonts;
    const std::vector<Label> labels = AllLabels();
    ASSERT_GT(labels.size(), 100u);
    const std::string folder = Translator::CatalogueFolder();
    const std::vector<std::string> languages = Translator::Available(folder);
    ASSERT_GE(languages.size(), 6u);
    for (const std::string& code : languages) {
        MessageCatalog catalog;
        std::string error;
        if (code != Translator::kEnglish) {
            ASSERT_TRUE(catalog.Load(folder + "/" + code + ".mo", error)) << error;
        }
        std::set<std::string> reported;
        for (const Label& l : labels) {
            if (l.rect.width <= 0) continue;
            const std::string shown = catalog.Translate(l.english);
            std::string why;
            if (!Fits(fonts, l, shown, why) && reported.insert(l.where + shown).second)
                ADD_FAILURE() << code << ": " << l.where << " \"" << shown << "\" at " << l.px
                              << " px in " << int(l.rect.width) << " x " << int(l.rect.height)
                              << " overflows: " << why;
            if (code == Translator::kEnglish || !HasLetter(l.english) || IsName(l.where)) continue;
            if (shown == l.english && !catalog.Covers(l.english) &&
                reported.insert(l.english).second)
                ADD_FAILURE() << code << ": " << l.where << " \"" << l.english
                              << "\" has no translation";
        }
    }
}

// A key button shows whichever key the player binds, not only the defaults the menu starts with.
TEST(TranslatedLabels, EveryKeyAndButtonNameFitsAKeyButtonInEveryLanguage) {
    const Fonts fonts;
    test::MainMenuFixture menu;
    menu.Open();
    GameObject* button = menu.world().Find("BindBtn.accelerate.2");
    ASSERT_NE(button, nullptr);
    Text* caption = button->GetComponentInChildren<Text>(true);
    ASSERT_NE(caption, nullptr);
    Label slot = LabelOf(*caption);
    ASSERT_GT(slot.rect.width, 0);
    const std::string folder = Translator::CatalogueFolder();
    for (const std::string& code : Translator::Available(folder)) {
        MessageCatalog catalog;
        std::string error;
        if (code != Translator::kEnglish) {
            ASSERT_TRUE(catalog.Load(folder + "/" + code + ".mo", error)) << error;
        }
        for (int k = 0; k < int(Key::Count); ++k) {
            const Key key = Key(k);
            slot.english = KeyCaption(key);
            const std::string shown = catalog.Translate(slot.english);
            std::string why;
            EXPECT_TRUE(Fits(fonts, slot, shown, why))
                << code << ": \"" << shown << "\" overflows a key button: " << why;
            // Gamepad buttons are named in words ("Pad A", "D-pad Up"): every one translated.
            if (code != Translator::kEnglish && Keys::IsPad(key) && key != Key::PadOther) {
                EXPECT_TRUE(catalog.Covers(slot.english)) << code << ": " << slot.english;
            }
        }
    }
}

}  // namespace
}  // namespace furrow
