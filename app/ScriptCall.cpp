/*
 * Passes what a verb's handler asks for on to the driver's private state. The failing calls return
 * the exit status, so a handler can return their result directly. A call keeps references to the
 * driver, verb and words, so it must not outlive them.
 */
#include "app/ScriptCall.h"

#include "app/ScriptDriver.h"
#include "app/ScriptVerbs.h"
#include "platform/core/World.h"

namespace furrow {

ScriptCall::ScriptCall(ScriptDriver& driver, const ScriptVerb& verb,
                       const std::vector<ScriptToken>& words, int lineNumber)
    : driver_(driver), verb_(verb), words_(words), line_(lineNumber) {}

World& ScriptCall::world() const { return driver_.world_; }
const ScriptHooks& ScriptCall::hooks() const { return driver_.hooks_; }
std::ostream& ScriptCall::out() const { return driver_.out_; }

int ScriptCall::Fail(int status, const std::string& message) const {
    return driver_.Fail(status, line_, message);
}

int ScriptCall::Malformed(const std::string& why) const {
    return Fail(2, "malformed line" + (why.empty() ? std::string() : ": " + why) +
                       " (usage: " + verb_.usage + ")");
}

int ScriptCall::Expected(const std::string& what, const std::string& want,
                         const std::string& found) const {
    return Fail(1,
                std::string(verb_.name) + " " + what + ": expected " + want + ", found " + found);
}

// Writes status only on failure, so the caller must give it a value beforehand.
GameObject* ScriptCall::Find(const std::string& name, int& status) const {
    GameObject* o = driver_.world_.Find(name);
    if (!o) status = Fail(2, "no object named '" + name + "'");
    return o;
}

// Replaces the count still owed instead of adding to it; the driver's Waiting counts it down.
void ScriptCall::OweFrames(int64_t frames) const { driver_.framesOwed_ = frames; }
void ScriptCall::WaitUntil(double time) const { driver_.waitUntil_ = time; }
void ScriptCall::HoldDrive(const std::vector<float>& input) const { driver_.heldDrive_ = input; }
void ScriptCall::ReleaseDrive() const { driver_.heldDrive_.reset(); }

}  // namespace furrow
