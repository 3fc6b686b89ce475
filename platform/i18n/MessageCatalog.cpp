/*
 * Looks shown texts up in a table of whole ids and in a list of ids with holes, both filled from a
 * compiled gettext catalogue. Load passes a file's bytes to Parse, which hands the usable entries
 * to Add; Add stores an entry in entries_ and, when its id has holes, in patterns_ as well.
 * Translate and Covers both ask entries_ first and MatchPattern second, so an exact entry beats a
 * pattern. The helpers at the top split an id at its holes, match a text against the pieces and
 * build the result.
 */
#include "platform/i18n/MessageCatalog.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace furrow {

namespace {

// The same four bytes read in this machine's order and in the opposite one; which of the two turns
// up tells Parse whether to swap the other numbers.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// Reverses the four bytes: 0x950412de becomes 0xde120495.
uint32_t Swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// Splits "a {0} b {1}" into its literal pieces and hole numbers; false when it has no holes.
bool SplitHoles(const std::string& id, std::vector<std::string>& literals,
                std::vector<int>& holes) {
    // Starting with one empty piece keeps literals one longer than holes, even when the id begins
    // or ends with a hole: "{0} b" gives "" and " b".
    literals.assign(1, "");
    holes.clear();
    for (size_t i = 0; i < id.size(); ++i) {
        // A hole is exactly one digit in braces, so "{12}" and "{x}" stay literal text.
        if (id[i] == '{' && i + 2 < id.size() && id[i + 1] >= '0' && id[i + 1] <= '9' &&
            id[i + 2] == '}') {
            holes.push_back(id[i + 1] - '0');
            literals.emplace_back();
            i += 2;
        } else {
            literals.back() += id[i];
        }
    }
    return !holes.empty();
}

// Matches `text` against literals and holes (each hole one or more characters of one line, the
// shortest run that lets the rest match); fills the holes' texts.
bool Match(const std::string& text, size_t at, const std::vector<std::string>& literals,
           size_t piece, std::vector<std::string>& filled) {
    const std::string& lit = literals[piece];
    // `at` must not lie past the end of the text, or compare throws; the loop below keeps to that
    // by stopping at text.size().
    if (text.compare(at, lit.size(), lit) != 0) return false;
    at += lit.size();
    if (piece + 1 == literals.size()) return at == text.size();
    // Starting one past `at` gives the hole at least one character. A longer run is tried when the
    // rest fails: for "{0} b" against "x b b", the hole "x" leaves " b" over at the end, so the
    // loop goes on until the hole holds "x b".
    for (size_t end = at + 1; end <= text.size() && text[end - 1] != '\n'; ++end) {
        filled[piece] = text.substr(at, end - at);
        if (Match(text, end, literals, piece + 1, filled)) return true;
    }
    return false;
}

std::string Fill(const std::string& translation, const std::vector<int>& holes,
                 const std::vector<std::string>& filled) {
    std::string out;
    for (size_t i = 0; i < translation.size(); ++i) {
        if (translation[i] == '{' && i + 2 < translation.size() && translation[i + 1] >= '0' &&
            translation[i + 1] <= '9' && translation[i + 2] == '}') {
            const int n = translation[i + 1] - '0';
            // Holes are found by number, not by place, so a translation may reorder or repeat
            // them. If the id uses a number twice, the first match is put in; a number the id
            // lacks adds nothing.
            for (size_t h = 0; h < holes.size(); ++h)
                if (holes[h] == n) {
                    out += filled[h];
                    break;
                }
            i += 2;
        } else {
            out += translation[i];
        }
    }
    return out;
}

}  // namespace

bool MessageCatalog::Parse(const std::string& bytes, std::string& error) {
    auto word = [&](size_t at, bool swap, uint32_t& v) {
        // Checking `at` first keeps the subtraction from wrapping below zero.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        uint32_t raw;
        // Copied byte by byte because an offset in the file need not be aligned for a uint32_t.
        std::copy_n(bytes.data() + at, 4, reinterpret_cast<char*>(&raw));
        v = swap ? Swap(raw) : raw;
        return true;
    };
    uint32_t magic = 0;
    if (!word(0, false, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        error = "not a message catalogue (.mo)";
        return false;
    }
    const bool swap = magic == kMagicSwapped;
    uint32_t revision = 0, count = 0, ids = 0, strs = 0;
    if (!word(4, swap, revision) || !word(8, swap, count) || !word(12, swap, ids) ||
        !word(16, swap, strs)) {
        error = "the catalogue's header is cut short";
        return false;
    }
    // The upper 16 bits hold the major revision, where 0 and 1 are accepted; the minor revision
    // below them is ignored.
    if ((revision >> 16) > 1) {
        error = "catalogue revision " + std::to_string(revision >> 16) + " is not supported";
        return false;
    }
    // Both tables hold eight bytes per entry, a length and then an offset, so entry 3 of a table
    // at 28 is read at 28 + 3 * 8 = 52.
    auto text = [&](uint32_t table, uint32_t i, std::string& out) {
        uint32_t length = 0, offset = 0;
        const uint64_t at = uint64_t(table) + uint64_t(i) * 8;
        if (at > bytes.size() || !word(size_t(at), swap, length) ||
            !word(size_t(at) + 4, swap, offset))
            return false;
        // Added in 64 bits, since two large 32-bit values could wrap to a small sum and pass the
        // check.
        if (uint64_t(offset) + length > bytes.size()) return false;
        out.assign(bytes, offset, length);
        return true;
    };
    // Entries are added as they are read, so after a failure the catalogue still holds those
    // before the bad one.
    for (uint32_t i = 0; i < count; ++i) {
        std::string id, translation;
        if (!text(ids, i, id) || !text(strs, i, translation)) {
            error = "entry " + std::to_string(i) + " lies outside the catalogue";
            return false;
        }
        // The header is the entry with an empty id; plural forms keep the singular.
        if (id.empty()) continue;
        // NUL separates the forms of a plural entry: "day\0days" is stored under "day", with the
        // first form of its translation.
        if (size_t nul = id.find('\0'); nul != std::string::npos) id.resize(nul);
        if (size_t nul = translation.find('\0'); nul != std::string::npos) translation.resize(nul);
        // An untranslated entry is left out, so its text shows in English instead of blank.
        if (!translation.empty()) Add(id, translation);
    }
    return true;
}

bool MessageCatalog::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!Parse(bytes.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void MessageCatalog::Add(const std::string& id, const std::string& translation) {
    entries_[id] = translation;
    Pattern p;
    if (!SplitHoles(id, p.literals, p.holes)) return;
    p.translation = translation;
    auto literalSize = [](const Pattern& q) {
        size_t n = 0;
        for (const std::string& l : q.literals) n += l.size();
        return n;
    };
    // Inserting before the first pattern with less literal text keeps the list sorted, with equals
    // in the order added: "Buy {0}" (4 characters) goes behind "Buy {0} now" (8).
    auto at = std::find_if(patterns_.begin(), patterns_.end(),
                           [&](const Pattern& q) { return literalSize(q) < literalSize(p); });
    patterns_.insert(at, std::move(p));
}

bool MessageCatalog::MatchPattern(const std::string& text, std::string& out) const {
    for (const Pattern& p : patterns_) {
        std::vector<std::string> filled(p.holes.size());
        if (!Match(text, 0, p.literals, 0, filled)) continue;
        // What a hole matched may itself be a shown text ("Buy {0}" around a name).
        for (std::string& f : filled)
            if (auto it = entries_.find(f); it != entries_.end()) f = it->second;
        out = Fill(p.translation, p.holes, filled);
        return true;
    }
    return false;
}

std::string MessageCatalog::Translate(const std::string& text) const {
    if (auto it = entries_.find(text); it != entries_.end()) return it->second;
    std::string out;
    if (MatchPattern(text, out)) return out;
    // This also ends the recursion: the lines passed on below hold no newline, so it goes one
    // level deep.
    if (text.find('\n') == std::string::npos) return text;
    std::string joined;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // On the last line `end` is npos, and substr cuts the oversized length to what is left.
        const std::string line = text.substr(start, end - start);
        joined += Translate(line);
        if (end == std::string::npos) break;
        joined += '\n';
        start = end + 1;
    }
    return joined;
}

// Does not try line by line as Translate does, so a text of several lines can be translated in
// part and still not count as covered.
bool MessageCatalog::Covers(const std::string& text) const {
    if (entries_.count(text)) return true;
    std::string ignored;
    return MatchPattern(text, ignored);
}

}  // namespace furrow
