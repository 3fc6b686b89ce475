#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = furrow::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "furrow: %s\n%s", error.c_str(), furrow::UsageText().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", furrow::UsageText().c_str());
        return 0;
    }
    return furrow::RunGame(*cl);
}
