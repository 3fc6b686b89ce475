/*
 * Joins the two groups into one table, control verbs first, built on the first call and then kept,
 * so the pointers FindScriptVerb hands out stay valid.
 */
#include "app/ScriptVerbs.h"

namespace furrow {

const std::vector<ScriptVerb>& ScriptVerbs() {
    static const std::vector<ScriptVerb> verbs = [] {
        std::vector<ScriptVerb> all = ScriptControlVerbs();
        for (const ScriptVerb& verb : ScriptCheckVerbs()) all.push_back(verb);
        return all;
    }();
    return verbs;
}

const ScriptVerb* FindScriptVerb(const std::string& name) {
    for (const ScriptVerb& verb : ScriptVerbs())
        if (name == verb.name) return &verb;
    return nullptr;
}

}  // namespace furrow
