#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScriptHooks.h"
#include "app/ScriptLine.h"
#include "platform/core/GameObject.h"

namespace furrow {

class ScriptDriver;
class World;
struct ScriptVerb;

/// One script line as its verb's handler sees it: the words, the game, and the driver's ways of
/// failing the line and of letting frames pass.
class ScriptCall {
  public:
    ScriptCall(ScriptDriver& driver, const ScriptVerb& verb, const std::vector<ScriptToken>& words,
               int lineNumber);

    World& world() const;
    const ScriptHooks& hooks() const;
    std::ostream& out() const;
    const ScriptVerb& verb() const { return verb_; }
    int lineNumber() const { return line_; }

    /// Arguments after the verb: count() of them, arg(1) the first.
    size_t count() const { return words_.size() - 1; }
    const std::string& arg(size_t i) const { return words_[i].text; }
    const ScriptToken& token(size_t i) const { return words_[i]; }

    /// Ends the script: status 1 for a failed expectation, 2 for a line that cannot run.
    int Fail(int status, const std::string& message) const;
    /// Status 2 naming the usage line, with an optional reason.
    int Malformed(const std::string& why = {}) const;
    /// Status 1: "VERB WHAT: expected WANT, found FOUND".
    int Expected(const std::string& what, const std::string& want, const std::string& found) const;
    /// The object `name` (see the driver's naming rules); null with `status` set to 2 otherwise.
    GameObject* Find(const std::string& name, int& status) const;
    /// The object's component T: what FindPart picks unless told otherwise.
    template <class T>
    static T* ComponentOf(GameObject& o) {
        return o.GetComponent<T>();
    }
    /// What a verb works on in the object argument `i` names: `pick` of it (by default its
    /// component T). Null with `status` set to 2 when there is no such object, or when it has
    /// none ("'NAME' " + `lacks`, say "is not a button").
    template <class T>
    T* FindPart(size_t i, const char* lacks, int& status,
                T* (*pick)(GameObject&) = &ComponentOf<T>) const {
        GameObject* o = Find(arg(i), status);
        if (!o) return nullptr;
        T* part = pick(*o);
        if (!part) status = Fail(2, "'" + arg(i) + "' " + lacks);
        return part;
    }

    /// The script resumes after `frames` frames ...
    void OweFrames(int64_t frames) const;
    /// ... or once the unscaled clock reaches `time`.
    void WaitUntil(double time) const;
    /// Holds the driving input from now on (each frame), or stops holding it.
    void HoldDrive(const std::vector<float>& input) const;
    void ReleaseDrive() const;

  private:
    ScriptDriver& driver_;
    const ScriptVerb& verb_;
    const std::vector<ScriptToken>& words_;
    int line_;
};

}  // namespace furrow
