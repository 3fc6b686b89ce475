#include "app/ScriptVerbs.h"

namespace furrow {

const std::vector<ScriptVerb>& ScriptVerbs() {
    static const std::vector<ScriptVerb> verbs = [] {
        std::vector<ScriptVerb> all = ScriptControlVerbs();
        for (const ScriptVerb& v : ScriptCheckVerbs()) all.push_back(v);
        return all;
    }();
    return verbs;
}

const ScriptVerb* FindScriptVerb(const std::string& name) {
    for (const ScriptVerb& v : ScriptVerbs())
        if (name == v.name) return &v;
    return nullptr;
}

}  // namespace furrow
