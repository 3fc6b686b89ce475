/*
 * Holds the program's one current language and answers the painters from texts already translated.
 * Both ways to call Use end in the overload that replaces the catalogue and empties the remembered
 * texts, which Shown then fills again on demand. Nothing locks this shared state, so the calls
 * have to stay on one thread.
 */
#include "platform/i18n/Translator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "platform/content/ContentFolder.h"

namespace furrow {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxRemembered = 4096;

struct TranslatorState {
    std::string language = Translator::kEnglish;
    MessageCatalog catalog;
    // Painters ask for the same texts every frame.
    std::unordered_map<std::string, std::string> shown;
};

// Built on the first call, so it does not depend on the order in which other static objects start.
TranslatorState& Current() {
    static TranslatorState state;
    return state;
}

}  // namespace

std::string Translator::CatalogueFolder() {
    const fs::path exe = ContentFolder::RunningExecutable();
    std::error_code ec;
    if (!exe.empty()) {
        const fs::path beside = exe.parent_path() / "furrow-locale";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return ContentFolder::File("locale").string();
}

std::vector<std::string> Translator::Available(const std::string& folder) {
    std::vector<std::string> codes;
    std::error_code ec;
    // A folder that is missing or cannot be read sets `ec` instead of throwing, and the list is
    // then English alone.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".mo") codes.push_back(it->path().stem().string());
    std::sort(codes.begin(), codes.end());
    // An "en.mo" in the folder would otherwise list English twice.
    codes.erase(std::remove(codes.begin(), codes.end(), kEnglish), codes.end());
    codes.insert(codes.begin(), kEnglish);
    return codes;
}

bool Translator::Use(const std::string& code, const std::string& folder, std::string& error) {
    // Filled apart from the shared state, so a catalogue that fails halfway is never shown.
    MessageCatalog catalog;
    if (code != kEnglish && !catalog.Load((fs::path(folder) / (code + ".mo")).string(), error))
        return false;
    Use(code, std::move(catalog));
    return true;
}

void Translator::Use(const std::string& code, MessageCatalog catalog) {
    TranslatorState& s = Current();
    s.language = code;
    s.catalog = std::move(catalog);
    // The remembered texts belong to the previous catalogue.
    s.shown.clear();
}

const std::string& Translator::Language() { return Current().language; }

const MessageCatalog& Translator::Catalog() { return Current().catalog; }

std::string Translator::Shown(const std::string& english) {
    TranslatorState& s = Current();
    if (s.catalog.size() == 0) return english;
    auto it = s.shown.find(english);
    if (it == s.shown.end()) {
        // Counters and clocks make new texts all game long; start afresh rather than grow.
        if (s.shown.size() >= kMaxRemembered) s.shown.clear();
        it = s.shown.emplace(english, s.catalog.Translate(english)).first;
    }
    return it->second;
}

}  // namespace furrow
