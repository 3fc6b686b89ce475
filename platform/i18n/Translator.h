#pragma once
// The language the player sees. Code keeps every shown text in English (the message id); the
// painters pass it through Translator::Shown as they draw, so a change of language shows on
// the next frame and scripts, tests and logs keep reading the English text.
#include <string>
#include <vector>

#include "platform/i18n/MessageCatalog.h"

namespace furrow {

class Translator {
  public:
    /// The language with no catalogue: the English message ids as they stand.
    static constexpr const char* kEnglish = "en";

    /// Where the compiled catalogues (<code>.mo) are looked for: the folder the build writes
    /// beside the executable, else the content folder's "locale".
    static std::string CatalogueFolder();
    /// The languages with a catalogue in `folder`, plus English, English first then by code.
    static std::vector<std::string> Available(const std::string& folder);

    /// Shows `code` from now on, reading its catalogue from `folder`; English needs none. Fails
    /// (and keeps the language shown) with a reason when the catalogue cannot be read.
    static bool Use(const std::string& code, const std::string& folder, std::string& error);
    /// Shows a catalogue made in memory (tests).
    static void Use(const std::string& code, MessageCatalog catalog);
    /// The language shown ("en" until another is used).
    static const std::string& Language();
    static const MessageCatalog& Catalog();

    /// `english` as the player sees it in the language shown. A copy: the caller may pass a
    /// temporary, and the remembered texts are dropped when there are too many.
    static std::string Shown(const std::string& english);
};

}  // namespace furrow
