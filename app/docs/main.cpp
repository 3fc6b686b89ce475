// furrow_docs: writes the texts made from the option table, the script verb table and the
// content loaders.
//   furrow_docs man                  the man page, to stdout
//   furrow_docs readme FILE          rewrites FILE's option list and command table
//   furrow_docs check-readme FILE    exit status 1 when either is out of date
//   furrow_docs content FILE         writes the content reference (docs/CONTENT.md) to FILE
//   furrow_docs check-content FILE   exit status 1 when FILE differs from it
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentDocs.h"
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

/// Writes or checks the content reference; a field without a meaning fails either.
int Content(const std::string& command, const std::string& file) {
    std::vector<std::string> problems;
    const std::string reference = furrow::ContentDocs::Reference(problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "furrow_docs: %s\n", problem.c_str());
    if (command == "check-content") {
        if (!problems.empty()) return 1;
        std::string text;
        if (ReadFile(file, text) && text == reference) return 0;
        std::fprintf(stderr,
                     "furrow_docs: %s differs from what the loaders read; run furrow_docs "
                     "content %s\n",
                     file.c_str(), file.c_str());
        return 1;
    }
    // Written even with problems, so the author sees the rows that lack a meaning.
    std::ofstream out(file, std::ios::binary);
    out << reference;
    return out && problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using furrow::OptionDocs;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "man" && argc == 2) {
        std::printf("%s", OptionDocs::ManPage(furrow::VersionNumber()).c_str());
        return 0;
    }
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
        std::ofstream out(file, std::ios::binary);
        out << *updated;
        return out ? 0 : 1;
    }
    if ((command == "content" || command == "check-content") && argc == 3)
        return Content(command, argv[2]);
    std::fprintf(stderr,
                 "usage: furrow_docs man | readme FILE | check-readme FILE | content FILE | "
                 "check-content FILE\n");
    return 2;
}
