#pragma once
// The command line's options, once. `--help`, the man page and the README's option list are all
// made from this table, so they cannot drift from what the parser accepts.
//
// To add an option: add a field to CommandLine, then a row to the table in OptionTable.cpp (name,
// value placeholder or nullptr for a switch, one line of help, and how it sets the field), then
// regenerate the README's list (`build/furrow_docs readme README.md`).
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace furrow {

struct OptionSpec {
    const char* name;   // "--frames"
    const char* value;  // placeholder of the value ("N"), nullptr for a switch
    const char* help;   // one line, lower case, no full stop
    /// Stores the option in `options`; `value` is empty for a switch and never empty for an
    /// option that takes one (the parser refuses that first). False with `error` set on a bad
    /// value.
    bool (*apply)(CommandLine& options, const std::string& value, std::string& error);
    const char* shortName = nullptr;  // "-h"
    /// The value may be left out (`--name` alone, or `--name=value`; never the next word).
    bool valueOptional = false;
};

/// An environment variable the game reads, for the help and the man page.
struct EnvironmentSpec {
    const char* name;
    const char* help;
};

const std::vector<OptionSpec>& CommandLineOptions();
const std::vector<EnvironmentSpec>& EnvironmentVariables();

}  // namespace furrow
