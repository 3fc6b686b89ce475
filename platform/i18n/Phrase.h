#pragma once
// A shown text with values in it, made from its English message id: Phrase("Level: {0}", {"3"})
// is "Level: 3", which the catalogue's "Level: {0}" entry translates as drawn.
#include <string>
#include <vector>

namespace furrow {

std::string Phrase(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace furrow

namespace furrow {

/// Marks a shown text kept in a constant, so tools/i18n-strings.sh extracts it; the text stays
/// English in code and is translated where it is drawn.
constexpr const char* ShownText(const char* english) { return english; }

}  // namespace furrow
