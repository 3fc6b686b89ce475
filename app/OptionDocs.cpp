/*
 * Builds the texts that describe the program's options: the usage text, a man page in troff and
 * the option list for the readme. All of them are made afresh from the option table on each call,
 * so a changed entry shows up everywhere without an edit here. The usage text and the readme share
 * the same plain rows, aligned in columns, while the man page walks the tables itself because it
 * needs font changes and escaping.
 */
#include "app/OptionDocs.h"

#include <algorithm>
#include <cctype>

#include "app/OptionTable.h"
#include "app/ReadmeSection.h"

namespace furrow {
namespace {

/// "-h, --help" or "--frames N", as a user types it.
std::string Synopsis(const OptionSpec& o) {
    std::string s = o.shortName ? std::string(o.shortName) + ", " : "";
    s += o.name;
    // An optional value is joined to the name, as in "--name[=VALUE]", and a required one follows
    // a space, as in "--frames N".
    if (o.value)
        s += o.valueOptional ? "[=" + std::string(o.value) + "]" : " " + std::string(o.value);
    return s;
}

/// Lines of "  name   help", the help texts lined up in one column.
std::string Columns(const std::vector<std::pair<std::string, std::string>>& rows,
                    const std::string& indent) {
    // The longest left side sets the column, so the padding below is at least two spaces. With
    // lefts of 10 and 4 characters it is 2 and 8, and both helps start 12 after the indent. Sizes
    // are bytes, so the alignment holds for ASCII names.
    size_t width = 0;
    for (const auto& [left, right] : rows) width = std::max(width, left.size());
    std::string out;
    for (const auto& [left, right] : rows)
        out += indent + left + std::string(width + 2 - left.size(), ' ') + right + "\n";
    return out;
}

std::vector<std::pair<std::string, std::string>> OptionRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const OptionSpec& o : CommandLineOptions()) rows.emplace_back(Synopsis(o), o.help);
    return rows;
}

/// Text safe to put in troff: backslashes and hyphens escaped, no line taken as a request.
std::string Troff(const std::string& text) {
    std::string out;
    // One pass over the input, so the backslashes added here are not escaped again.
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Troff reads a line starting with a dot or an apostrophe as a request; the zero-width \& in
    // front makes it plain text. Just the start of the text is checked, so pass a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

/// A help line as a sentence: capital first letter, full stop.
std::string Sentence(const std::string& help) {
    std::string s = help;
    // The cast matters: toupper is undefined for a negative char.
    if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
    // The stop is added unconditionally, so help texts in the tables go without one.
    return s + ".";
}

}  // namespace

std::string OptionDocs::Usage() {
    std::vector<std::pair<std::string, std::string>> env;
    for (const EnvironmentSpec& e : EnvironmentVariables()) env.emplace_back(e.name, e.help);
    return "Usage: furrow [options]\n"
           "A 3D tractor-farming game.\n\n"
           "Options:\n" +
           Columns(OptionRows(), "  ") + "\nEnvironment:\n" + Columns(env, "  ");
}

std::string OptionDocs::ManPage(const std::string& version) {
    std::string man =
        ".TH FURROW 6 \"\" \"furrow " + Troff(version) +
        "\" \"Games\"\n"
        ".SH NAME\n"
        "furrow \\- a 3D tractor\\-farming game\n"
        ".SH SYNOPSIS\n"
        ".B furrow\n"
        "[\\fIoptions\\fR]\n"
        ".SH DESCRIPTION\n"
        "Drive a tractor through short timed levels: story farming levels (hitch tools and "
        "trailers, work a field of crops), transport runs, checkpoint races against the clock, "
        "and a free mode that pays coins for farmed land.\n"
        ".PP\n"
        "The game plays in a window: arrows or WASD drive, space brakes, F11 toggles fullscreen; "
        "a gamepad works too. With \\fB\\-\\-headless\\fR the very same game runs without a "
        "window, for scripts, the autopilot and benchmarks.\n"
        ".SH OPTIONS\n";
    for (const OptionSpec& o : CommandLineOptions()) {
        // .TP takes the next line as the tag and what follows as its indented body, so the tag
        // must stay on one line.
        man += ".TP\n";
        if (o.shortName) man += "\\fB" + Troff(o.shortName) + "\\fR, ";
        man += "\\fB" + Troff(o.name) + "\\fR";
        if (o.value)
            man += o.valueOptional ? "[=\\fI" + Troff(o.value) + "\\fR]"
                                   : " \\fI" + Troff(o.value) + "\\fR";
        // Sentence runs before Troff, so the capital falls on the help's own first letter and not
        // on an escape's backslash.
        man += "\n" + Troff(Sentence(o.help)) + "\n";
    }
    man += ".SH ENVIRONMENT\n";
    for (const EnvironmentSpec& e : EnvironmentVariables())
        man += ".TP\n.B " + Troff(e.name) + "\n" + Troff(Sentence(e.help)) + "\n";
    man +=
        ".SH FILES\n"
        ".TP\n"
        ".I $XDG_DATA_HOME/furrow/\n"
        "The saved game (progress, coins, settings, the window's size and place).\n"
        ".TP\n"
        ".I share/furrow/\n"
        "The game's content (levels, map, fonts, sounds), beside the program's bin/ folder.\n"
        ".SH EXIT STATUS\n"
        "0 when the run (or every line of a script) passed; 1 on an error in the game, a failed "
        "script expectation or a missing content folder; 2 on a bad command line or a malformed "
        "script.\n";
    return man;
}

std::string OptionDocs::ReadmeList() { return "\n" + Columns(OptionRows(), "    ") + "\n"; }

// The new text starts with two newlines, one from here and one from ReadmeList, because Markdown
// takes lines indented by four spaces as code only after a blank line.
std::optional<std::string> OptionDocs::WithReadmeList(const std::string& readme) {
    return ReadmeSection::Replace(readme, kReadmeBegin, kReadmeEnd, "\n" + ReadmeList());
}

}  // namespace furrow
