/*
 * Turns the verb table into two texts, the plain help and the README's Markdown table. Both walk
 * ScriptVerbs() in its own order, so an entry added there shows up in both without a change here.
 * For the README, the finished table is put between two marker strings by ReadmeSection, and a
 * missing marker comes back to the caller as nullopt.
 */
#include "app/ScriptVerbDocs.h"

#include "app/ReadmeSection.h"
#include "app/ScriptVerbs.h"

namespace furrow {
namespace {

/// `text` with Markdown's table separator escaped.
std::string TableCell(const std::string& text) {
    std::string out;
    for (char c : text) {
        // "autopilot on|off" becomes "autopilot on\|off"; a bare bar would end the cell even
        // inside backquotes.
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

/// `text` cut into lines of at most `width` characters at blanks, each after `indent`.
std::string Wrapped(const std::string& text, size_t width, const std::string& indent) {
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // The 1 counts the blank before the word. The width leaves out the indent, so help wrapped
        // at 72 after six blanks reaches column 78. A word longer than the width is not cut: it
        // gets a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

}  // namespace

std::string ScriptVerbDocs::Help() {
    std::string out =
        "Script commands for furrow --script FILE (one a line; blank lines are skipped, '#'\n"
        "starts a comment, \"double quotes\" keep blanks in a word):\n\n";
    for (const ScriptVerb& v : ScriptVerbs())
        out += "  " + std::string(v.usage) + "\n" + Wrapped(v.help, 72, "      ");
    out +=
        "\nExit status: 0 when every line passed, 1 at the first failed expectation, 2 for a\n"
        "malformed line or an unknown command, object or scene.\n";
    return out;
}

std::string ScriptVerbDocs::ReadmeTable() {
    std::string out = "\n| Command | What it does |\n|---|---|\n";
    for (const ScriptVerb& v : ScriptVerbs())
        out += "| `" + TableCell(v.usage) + "` | " + TableCell(v.help) + " |\n";
    return out + "\n";
}

std::optional<std::string> ScriptVerbDocs::WithReadmeTable(const std::string& readme) {
    // The extra line break ends the begin marker's line; the one ReadmeTable() starts with then
    // leaves the blank line that sets the table apart.
    return ReadmeSection::Replace(readme, kReadmeBegin, kReadmeEnd, "\n" + ReadmeTable());
}

}  // namespace furrow
