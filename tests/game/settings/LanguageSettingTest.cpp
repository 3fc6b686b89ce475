/*
 * Checks how the game's language is chosen: a stored choice wins if the game ships it, otherwise
 * the locale variables decide, and English is the last resort. The fixture gives each test an
 * empty in-memory store and an environment without locale variables, so the machine running the
 * tests has no say. One test follows the choice through simulated restarts by calling ApplyStored
 * again; the other steps the settings row through the languages and checks that the row, the store
 * and the current language agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/SaveKeys.h"
#include "game/settings/LanguageSetting.h"
#include "game/settings/SettingsPages.h"
#include "platform/i18n/Translator.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

// A saved game of its own and the locale variables set as a test needs them, both put back.
class LanguageSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Use(store_.get());
        for (const char* name : kVariables) {
            const char* v = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may not survive
            // the unsetenv that follows. An empty optional records that the variable was not set,
            // which differs from set but empty.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        // A variable that was absent before is removed again, not set to an empty text.
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        // The translator is shared by the whole process, so a language left on here would leak
        // into later tests.
        Translator::Use(Translator::kEnglish, MessageCatalog());
        Prefs::Use(nullptr);
    }
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::unique_ptr<Store> store_ = Store::InMemory();
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LanguageSettingTest, TheSystemLocaleChoosesUntilThePlayerDoesAndTheChoiceIsStored) {
    const std::vector<std::string> shipped = LanguageSetting::Available();
    ASSERT_GE(shipped.size(), 6u);
    EXPECT_EQ(shipped.front(), "en");

    ::setenv("LANG", "ru_RU.UTF-8", 1);
    LanguageSetting::ApplyStored();
    // Only the language part of ru_RU.UTF-8 counts; region and encoding are dropped.
    EXPECT_EQ(LanguageSetting::CurrentLanguage(), "ru");
    EXPECT_EQ(Translator::Shown("PLAY"), "ИГРАТЬ");
    EXPECT_FALSE(Prefs::HasKey(keys::kLanguage)) << "following the system stores nothing";

    ASSERT_TRUE(LanguageSetting::SetLanguage("de"));
    EXPECT_EQ(Translator::Shown("PLAY"), "SPIELEN");
    // A text without a translation is shown as it stands.
    EXPECT_EQ(Translator::Shown("Level: 3"), "Level: 3");
    EXPECT_EQ(Prefs::GetString(keys::kLanguage), "de");

    // The next start: the stored choice beats the locale.
    Translator::Use(Translator::kEnglish, MessageCatalog());
    // The translator was just put back to English and LANG still says Russian, so German can only
    // have come from the store.
    LanguageSetting::ApplyStored();
    EXPECT_EQ(LanguageSetting::CurrentLanguage(), "de");

    // A choice the game no longer ships falls back to the system's language.
    EXPECT_FALSE(LanguageSetting::SetLanguage("xx"));
    // A refused language leaves the earlier choice in the store.
    EXPECT_EQ(Prefs::GetString(keys::kLanguage), "de");
    // Written straight to the store, because SetLanguage would refuse it; this stands for a save
    // whose language is not among the shipped ones.
    Prefs::SetString(keys::kLanguage, "xx");
    LanguageSetting::ApplyStored();
    EXPECT_EQ(LanguageSetting::CurrentLanguage(), "ru");
    ::setenv("LANG", "C", 1);
    LanguageSetting::ApplyStored();
    // The stored "xx" is still unusable and the C locale names no language, so English is what
    // remains.
    EXPECT_EQ(LanguageSetting::CurrentLanguage(), "en");
    EXPECT_EQ(Translator::Shown("PLAY"), "PLAY");
}

TEST_F(LanguageSettingTest, TheSettingsRowCyclesThroughEveryLanguageAndBack) {
    // Points into the list SettingsPages returns, which is why both loops below go by reference; a
    // copied option would be gone after the loop.
    const SettingOption* row = nullptr;
    for (const SettingsPage& page : SettingsPages())
        for (const SettingOption& o : page.options)
            if (o.name == "Language") row = &o;
    ASSERT_NE(row, nullptr);
    const std::vector<std::string> shipped = LanguageSetting::Available();
    ASSERT_EQ(row->choices.size(), shipped.size());
    // Nothing is stored and no locale is set, so the row starts on English, the first choice.
    EXPECT_EQ(row->Caption(StoredValue(*row)), "ENGLISH");
    std::vector<std::string> seen;
    for (size_t i = 0; i < shipped.size(); ++i) {
        // The last step goes one past the end and wraps. With six languages the values asked for
        // are 1 to 6, and 6 becomes 0, which is English again.
        StoreValue(*row, StoredValue(*row) + 1);
        seen.push_back(LanguageSetting::CurrentLanguage());
        EXPECT_EQ(Prefs::GetString(keys::kLanguage), seen.back()) << "kept as its code";
        EXPECT_EQ(row->Caption(StoredValue(*row)), LanguageSetting::NameOf(seen.back()));
    }
    EXPECT_EQ(seen.back(), "en");
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> sorted = shipped;
    std::sort(sorted.begin(), sorted.end());
    // As many steps as languages and equal sorted lists mean that each language was visited
    // exactly once.
    EXPECT_EQ(seen, sorted);
    EXPECT_EQ(LanguageSetting::NameOf("ru"), "РУССКИЙ");
}

}  // namespace
}  // namespace furrow
