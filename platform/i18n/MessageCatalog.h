#pragma once
// The translations of one language: English texts (the message ids) to their translation, read
// from a compiled gettext catalogue (.mo). Ids may hold numbered holes, "Level: {0}", that match
// any non-empty run of a shown text; the translation puts what they matched where its own holes
// stand, so "Level: 3" reads "Stufe: 3" without the code that made it knowing of languages.
#include <string>
#include <unordered_map>
#include <vector>

namespace furrow {

class MessageCatalog {
  public:
    /// Reads a .mo file's bytes (either byte order). Fails with a reason on a damaged file.
    bool Parse(const std::string& bytes, std::string& error);
    /// Reads a .mo file from disk.
    bool Load(const std::string& path, std::string& error);
    /// Adds one entry by hand (tests, and the built-in English that has none).
    void Add(const std::string& id, const std::string& translation);

    /// The translation of `text`: an entry of its own, else an entry with holes it fits, else
    /// (for several lines) each line on its own; `text` itself when nothing fits.
    std::string Translate(const std::string& text) const;
    /// Whether `text` has an entry of its own or fits one with holes.
    bool Covers(const std::string& text) const;

    size_t size() const { return entries_.size(); }
    const std::unordered_map<std::string, std::string>& entries() const { return entries_; }

  private:
    struct Pattern {
        std::vector<std::string> literals;  // n + 1 pieces around n holes
        std::vector<int> holes;             // hole numbers in id order
        std::string translation;
    };
    bool MatchPattern(const std::string& text, std::string& out) const;

    std::unordered_map<std::string, std::string> entries_;
    std::vector<Pattern> patterns_;  // most literal text first, so the closest fit wins
};

}  // namespace furrow
