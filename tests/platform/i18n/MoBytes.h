/*
 * Lays the file out front to back: seven header words, the id table, the translation table, then
 * the texts, gathered apart and appended last.
 */
#pragma once
// A compiled message catalogue (.mo) written in memory, as msgfmt lays one out.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace furrow::test {

inline std::string MoBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                           bool bigEndian = false) {
    std::string out;
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out += char((v >> shift) & 0xff);
        }
    };
    const uint32_t n = uint32_t(entries.size());
    // Each table entry is two words, 8 bytes. Two entries put the tables at 28 and 44 and the
    // texts at 60.
    const uint32_t ids = 28, strs = ids + 8 * n;
    uint32_t text = strs + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(ids);
    word(strs);
    word(0);
    word(0);
    std::string texts;
    auto place = [&](const std::string& s) {
        // The length leaves out the closing NUL, which still moves the next offset on.
        word(uint32_t(s.size()));
        word(text + uint32_t(texts.size()));
        texts += s;
        texts += '\0';
    };
    for (const auto& e : entries) place(e.first);
    for (const auto& e : entries) place(e.second);
    return out + texts;
}

}  // namespace furrow::test
