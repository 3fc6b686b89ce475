#pragma once
// The language the system asks for, as gettext reads it: LANGUAGE (a list, first match wins),
// then LC_ALL, LC_MESSAGES and LANG; "C" and "POSIX" mean English.
#include <functional>
#include <string>
#include <vector>

namespace furrow {

class SystemLanguage {
  public:
    using Environment = std::function<const char*(const char*)>;

    /// The code of `available` that fits the environment best ("de_AT.UTF-8" picks "de",
    /// "pt" picks "pt_BR" when that is the only Portuguese); `fallback` when none fits.
    static std::string Pick(const std::vector<std::string>& available, const Environment& env,
                            const std::string& fallback);
    /// The same for one locale name; empty when none fits.
    static std::string Match(const std::vector<std::string>& available, std::string locale);
};

}  // namespace furrow
