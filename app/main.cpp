/*
 * Parses the command line, answers the requests that only print a text, and otherwise hands over
 * to RunGame, whose result becomes the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/OptionDocs.h"
#include "app/ScriptVerbDocs.h"
#include "app/Version.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = furrow::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "furrow: %s\nTry 'furrow --help' for the list of options.\n",
                     error.c_str());
        return 2;
    }
    // The first match wins: with several of these options given, help comes before script help and
    // script help before the version.
    if (cl->help) {
        std::printf("%s", furrow::OptionDocs::Usage().c_str());
        return 0;
    }
    if (cl->scriptHelp) {
        std::printf("%s", furrow::ScriptVerbDocs::Help().c_str());
        return 0;
    }
    if (cl->version) {
        std::printf("%s\n", furrow::VersionText().c_str());
        return 0;
    }
    return furrow::RunGame(*cl);
}
