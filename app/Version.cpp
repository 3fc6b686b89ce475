#include "app/Version.h"

#include "FurrowVersion.h"  // written by the build: FURROW_VERSION, FURROW_COMMIT

namespace furrow {

std::string VersionNumber() { return FURROW_VERSION; }

std::string VersionText() {
    std::string text = std::string("furrow ") + FURROW_VERSION;
    if (*FURROW_COMMIT) text += std::string(" (commit ") + FURROW_COMMIT + ")";
    return text;
}

}  // namespace furrow
