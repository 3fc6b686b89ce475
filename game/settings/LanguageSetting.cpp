/*
 * Chooses the language shown and remembers only a choice the player made. ApplyStored tries the
 * saved code, then the system's language, then English, and writes nothing; SetLanguage is the one
 * place that saves. Both go through Show, which loads the catalogue and logs a failure.
 */
#include "game/settings/LanguageSetting.h"

#include <algorithm>
#include <cstdlib>

#include "game/flow/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/i18n/Translator.h"
#include "platform/store/Store.h"

namespace furrow {

namespace {

bool Show(const std::string& code) {
    std::string error;
    if (Translator::Use(code, Translator::CatalogueFolder(), error)) return true;
    Log::Warning("language " + code + ": " + error);
    return false;
}

}  // namespace

std::vector<std::string> LanguageSetting::Available() {
    return Translator::Available(Translator::CatalogueFolder());
}

std::string LanguageSetting::NameOf(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "ENGLISH"}, {"de", "DEUTSCH"},      {"fr", "FRANÇAIS"},
        {"es", "ESPAÑOL"}, {"pt_BR", "PORTUGUÊS"}, {"ru", "РУССКИЙ"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    // A language without an entry is shown by its code.
    return code;
}

void LanguageSetting::ApplyStored() {
    const std::vector<std::string> available = Available();
    const std::string stored = Prefs::GetString(keys::kLanguage);
    // A stored code must be both listed and loadable; otherwise the system's language is tried.
    if (!stored.empty() && std::count(available.begin(), available.end(), stored) && Show(stored))
        return;
    const std::string system = SystemLanguage::Pick(
        available, [](const char* name) { return std::getenv(name); }, Translator::kEnglish);
    if (!Show(system)) Show(Translator::kEnglish);
}

bool LanguageSetting::SetLanguage(const std::string& code) {
    const std::vector<std::string> available = Available();
    // Show comes before saving, so a catalogue that fails to load is not remembered for the next
    // start.
    if (!std::count(available.begin(), available.end(), code) || !Show(code)) return false;
    Prefs::SetString(keys::kLanguage, code);
    return true;
}

std::string LanguageSetting::CurrentLanguage() { return Translator::Language(); }

}  // namespace furrow
