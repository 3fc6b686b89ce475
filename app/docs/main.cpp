// furrow_docs: writes the texts made from the option table and the script verb table.
//   furrow_docs man                 the man page, to stdout
//   furrow_docs readme FILE         rewrites FILE's option list and command table
//   furrow_docs check-readme FILE   exit status 1 when either is out of date
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/OptionDocs.h"
#include "app/ScriptVerbDocs.h"
#include "app/Version.h"

namespace {

bool ReadFile(const std::string& file, std::string& text) {
    // Binary mode, here and when writing, keeps line ends as they are, so check-readme compares
    // the exact bytes. `text` is set only when the file could be opened.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

// Exit status 0 means done or up to date, 1 a file problem, missing markers or outdated text, and
// 2 wrong usage.
int main(int argc, char** argv) {
    using furrow::OptionDocs;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "man" && argc == 2) {
        // Printed through "%s" because a percent sign in the page would otherwise be read as a
        // format.
        std::printf("%s", OptionDocs::ManPage(furrow::VersionNumber()).c_str());
        return 0;
    }
    // Both commands build the updated text in the same way and part only at the end, so the check
    // judges exactly what `readme` would write.
    if ((command == "readme" || command == "check-readme") && argc == 3) {
        const std::string file = argv[2];
        std::string text;
        if (!ReadFile(file, text)) {
            std::fprintf(stderr, "furrow_docs: cannot read %s\n", file.c_str());
            return 1;
        }
        auto updated = OptionDocs::WithReadmeList(text);
        if (!updated) {
            std::fprintf(stderr, "furrow_docs: %s has no option list between \"%s\" and \"%s\"\n",
                         file.c_str(), OptionDocs::kReadmeBegin, OptionDocs::kReadmeEnd);
            return 1;
        }
        // Works on the text that already has the new option list, so one write covers both parts.
        updated = furrow::ScriptVerbDocs::WithReadmeTable(*updated);
        if (!updated) {
            std::fprintf(stderr, "furrow_docs: %s has no command table between \"%s\" and \"%s\"\n",
                         file.c_str(), furrow::ScriptVerbDocs::kReadmeBegin,
                         furrow::ScriptVerbDocs::kReadmeEnd);
            return 1;
        }
        if (command == "check-readme") {
            if (*updated == text) return 0;
            std::fprintf(stderr,
                         "furrow_docs: the option list or command table in %s differs from its "
                         "table; "
                         "run furrow_docs readme %s\n",
                         file.c_str(), file.c_str());
            return 1;
        }
        // Opening the file empties it, so this waits until both replacements have succeeded; a
        // missing marker leaves the README untouched.
        std::ofstream out(file, std::ios::binary);
        out << *updated;
        return out ? 0 : 1;
    }
    std::fprintf(stderr, "usage: furrow_docs man | readme FILE | check-readme FILE\n");
    return 2;
}
