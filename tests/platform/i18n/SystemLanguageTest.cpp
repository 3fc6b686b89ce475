/*
 * Checks which shipped language is picked for a given set of environment variables, using a map in
 * place of the real environment. LC_ALL outranks LC_MESSAGES, which outranks LANG; the LANGUAGE
 * list goes before the language of that locale, unless the locale is unset or "C".
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/i18n/SystemLanguage.h"

namespace furrow {
namespace {

TEST(SystemLanguage, FollowsLanguageThenLcAllLcMessagesAndLangAsGettextDoes) {
    const std::vector<std::string> shipped = {"en", "de", "fr", "pt_BR", "ru"};
    struct Case {
        std::map<std::string, std::string> env;
        const char* picked;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},  // any German region
        {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},    // the one Portuguese shipped
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {{{"LANG", "ja_JP.UTF-8"}}, "en"},  // not shipped: English
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:ru:fr"}}, "ru"},  // first shipped of the list
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::"}}, "de"},
        // LANGUAGE counts only with a locale set, and never for "C".
        {{{"LANGUAGE", "fr"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LC_ALL", "POSIX"}}, "en"},
    };
    // With LANGUAGE "ja:ru:fr", ja is not shipped and is passed over, so ru wins over the German
    // LANG. A list of "::" names nothing, which leaves the choice to LANG.
    for (const Case& k : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = k.env.find(name);
            // An unset variable is a null pointer, as with getenv. The returned text belongs to
            // the case's map, which outlives the call.
            return it == k.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [name, value] : k.env) described += name + "=" + value + " ";
        EXPECT_EQ(SystemLanguage::Pick(shipped, env, "en"), k.picked) << described;
    }
}

}  // namespace
}  // namespace furrow
