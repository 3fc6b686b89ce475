#pragma once
#include <string>

namespace furrow {

/// The project's version ("0.2.0"). Defined in a source file the build writes.
std::string VersionNumber();
/// What `furrow --version` prints: the version, and the commit when built from git.
std::string VersionText();

}  // namespace furrow
