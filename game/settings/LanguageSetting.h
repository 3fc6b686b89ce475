#pragma once
// The language the game is shown in: the player's choice stored under "Language", else the
// one the system locale asks for. Only a choice is stored, so a saved game without one follows
// the system on every start.
#include <string>
#include <vector>

namespace furrow {

class LanguageSetting {
  public:
    /// The languages the game ships (a catalogue found, or English), English first.
    static std::vector<std::string> Available();
    /// The language's own name, as its speakers write it ("DEUTSCH"); never translated.
    static std::string NameOf(const std::string& code);

    /// Shows the stored choice, else the system's language; the game calls it at start.
    static void ApplyStored();
    /// Stores `code` as the player's choice and shows it now; false (and nothing changed) when
    /// the game has no such language.
    static bool SetLanguage(const std::string& code);
    /// The language shown.
    static std::string CurrentLanguage();
};

}  // namespace furrow
