#pragma once
// The script driver's verbs, once: name, how many arguments, the usage line, one line of help
// and the handler. The driver, `furrow --script-help` and the README's verb table are all made
// from this table, so they cannot drift apart.
//
// To add a verb: add one entry to a group's table (ScriptVerbsControl.cpp for verbs that act,
// ScriptVerbsCheck.cpp for verbs that look), then regenerate the README's table
// (`build/furrow_docs readme README.md`; the docs.readme_options test fails until then).
#include <cstddef>
#include <string>
#include <vector>

namespace furrow {

class ScriptCall;

struct ScriptVerb {
    static constexpr size_t kAny = size_t(-1);

    const char* name;   // "expect-text"
    size_t minArgs;     // arguments after the verb; a line outside the range is malformed
    size_t maxArgs;     // kAny for no limit
    const char* usage;  // "expect-text NAME \"TEXT\"" (forms separated by " | ")
    const char* help;   // one line, lower case, no full stop; `code` in backquotes
    /// Runs the line: 0 when it passed, else the status of call.Fail and its kin.
    int (*run)(ScriptCall& call);
};

/// Every verb, in the order the help shows them.
const std::vector<ScriptVerb>& ScriptVerbs();
/// The verb `name`, or null.
const ScriptVerb* FindScriptVerb(const std::string& name);

/// The groups the table is made of.
std::vector<ScriptVerb> ScriptControlVerbs();
std::vector<ScriptVerb> ScriptCheckVerbs();

}  // namespace furrow
