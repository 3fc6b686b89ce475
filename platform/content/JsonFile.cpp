/*
 * Turns content text into a JSON tree through three gates: a capped read, a nesting scan of the
 * raw characters, and the library's parser. Both Load forms reach Parse with the same limits, and
 * Parse can also be called on text already in memory. No state is kept between calls.
 */
#include "platform/content/JsonFile.h"

#include "platform/content/TextFile.h"

namespace furrow {

nlohmann::json JsonFile::Load(const std::filesystem::path& file, const JsonLimits& limits) {
    return Load(file, file.filename().string(), limits);
}

nlohmann::json JsonFile::Load(const std::filesystem::path& file, const std::string& name,
                              const JsonLimits& limits) {
    return Parse(ReadText(file, name, limits.maxBytes), name, limits);
}

std::string JsonFile::ReadText(const std::filesystem::path& file, const std::string& name,
                               std::size_t maxBytes) {
    return TextFile::Read(file, name, maxBytes);
}

// Bracket kinds are not matched, so malformed text still gets a count and is left to the parser to
// reject. For {"a":[1,"]"]} the depth goes 1, 2, ignores the quoted bracket, then falls to 0,
// giving 2; a bare number gives 0.
int JsonFile::Depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& name,
                               const JsonLimits& limits) {
    // Load has already capped the read; this test serves callers that pass text directly.
    if (text.size() > limits.maxBytes)
        throw ContentError(name + ": larger than " + std::to_string(limits.maxBytes) +
                           " bytes; refused");
    // Checked on the raw text, before the library builds (and later copies) a deep tree.
    if (Depth(text) > limits.maxDepth)
        throw ContentError(name + ": nested deeper than " + std::to_string(limits.maxDepth) +
                           " levels; refused");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers past double range ("1e400"), which the library reports
        // as out_of_range rather than as a parse error.
        throw ContentError(name + ": not valid JSON: " + e.what());
    }
}

}  // namespace furrow
