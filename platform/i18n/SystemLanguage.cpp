/*
 * Chooses one of the available catalogue codes from the locale variables. Pick settles on a
 * locale, tries the LANGUAGE entries in turn unless that locale is unset or plain C, and then
 * tries the locale itself. Match judges each candidate, going from the exact code to the bare
 * language to a regional variant.
 */
#include "platform/i18n/SystemLanguage.h"

#include <algorithm>

namespace furrow {

std::string SystemLanguage::Match(const std::vector<std::string>& available, std::string locale) {
    // "ll_CC.codeset@modifier": the codeset and modifier do not choose a catalogue.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Returned without asking whether `available` lists "en".
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    auto has = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    if (has(locale)) return locale;
    const std::string language = locale.substr(0, locale.find('_'));
    if (has(language)) return language;
    // The first variant in list order wins, so "pt_PT" can get "pt_BR"; the underscore keeps a
    // longer language code with the same start from matching.
    for (const std::string& code : available)
        if (code.rfind(language + "_", 0) == 0) return code;
    return "";
}

std::string SystemLanguage::Pick(const std::vector<std::string>& available, const Environment& env,
                                 const std::string& fallback) {
    auto value = [&](const char* name) {
        const char* v = env(name);
        return std::string(v ? v : "");
    };
    // gettext reads LANGUAGE only when a locale is set at all, and never for "C".
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (!locale.empty() && base != "C" && base != "POSIX") {
        const std::string list = value("LANGUAGE");
        size_t start = 0;
        while (start <= list.size()) {
            // For the last entry find gives npos; cut to the list's size, it puts `start` past the
            // end and stops the loop.
            const size_t end = std::min(list.find(':', start), list.size());
            const std::string code = Match(available, list.substr(start, end - start));
            // Match answers "en" for an empty entry, so that answer is dropped here; otherwise an
            // unset LANGUAGE would hide the locale.
            if (!code.empty() && list.substr(start, end - start) != "") return code;
            start = end + 1;
        }
    }
    const std::string code = Match(available, locale);
    return code.empty() ? fallback : code;
}

}  // namespace furrow
