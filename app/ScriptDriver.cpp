/*
 * Plays a script as a machine that can stop between frames and go on later. Loading replaces the
 * lines and clears what the previous script left behind. Step then runs lines until one leaves
 * frames owed or a time to wait for, and returns so that the caller can run a frame. A line passes
 * through the tokenizer, the verb lookup and the argument count check to its handler, which
 * reaches back through ScriptCall to set the wait or fail the line. Fail sets finished_, which
 * makes the next Step return false.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/ScriptCall.h"
#include "app/ScriptVerbs.h"
#include "platform/content/LineReader.h"
#include "platform/core/World.h"
#include "platform/input/DrivingArbiter.h"

namespace furrow {
namespace {

// Lets a clock that is a rounding error short of the target count as there: 0.9999999 passes for
// 1, where a bare comparison would cost one more frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ScriptDriver::ScriptDriver(World& world, ScriptHooks hooks)
    : ScriptDriver(world, std::move(hooks), std::cout, std::cerr) {}

ScriptDriver::ScriptDriver(World& world, ScriptHooks hooks, std::ostream& out, std::ostream& err)
    : world_(world), hooks_(std::move(hooks)), out_(out), err_(err) {}

void ScriptDriver::Load(std::istream& script, const std::string& fileName) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) lines.push_back(line);
    LoadLines(std::move(lines), fileName);
    // Must come after LoadLines, which would wipe the failure. The lines stay loaded, but Fail has
    // set finished_, so Step runs none of them.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].size() > kMaxLineBytes) {
            FailLongLine(int(i + 1));
            return;
        }
}

void ScriptDriver::LoadLines(std::vector<std::string> lines, const std::string& fileName) {
    fileName_ = fileName;
    lines_ = std::move(lines);
    next_ = 0;
    currentLine_ = 0;
    finished_ = false;
    status_ = 0;
    failure_.clear();
    framesOwed_ = 0;
    waitUntil_.reset();
    heldDrive_.reset();
}

int ScriptDriver::FailLongLine(int lineNumber) {
    return Fail(2, lineNumber,
                "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes; refused");
}

int ScriptDriver::Run(std::istream& script, const std::string& fileName) {
    Load(script, fileName);
    return RunLoaded();
}

int ScriptDriver::RunLoaded() {
    while (Step()) {
        try {
            world_.Frame(kFrameSeconds);
        } catch (const std::exception& e) {
            // Ends the loop too, since the next Step sees finished_.
            Fail(1, currentLine_, std::string("the game failed: ") + e.what());
        }
    }
    return status_;
}

bool ScriptDriver::LoadFile(const std::string& path) {
    std::vector<std::string> lines;
    try {
        LineReader in(path, "the script file", kMaxLineBytes);
        for (std::string line;;) {
            const LineReader::Next next = in.Read(line);
            if (next == LineReader::Next::End) break;
            if (next == LineReader::Next::TooLong) {
                // Loads an empty script first, so that the message carries this path and no
                // earlier state remains.
                LoadLines({}, path);
                FailLongLine(int(in.lineNumber()));
                return false;
            }
            // Tested as lines come in, so an oversized file is given up early instead of being
            // collected whole.
            if (in.bytesRead() > kMaxScriptBytes)
                throw ContentError("the script file: larger than " +
                                   std::to_string(kMaxScriptBytes) + " bytes; refused");
            lines.push_back(std::move(line));
        }
    } catch (const ContentError& e) {
        LoadLines({}, path);
        Fail(2, 0, e.what());
        return false;
    }
    LoadLines(std::move(lines), path);
    return true;
}

int ScriptDriver::RunFile(const std::string& path) {
    if (!LoadFile(path)) return status_;
    return RunLoaded();
}

int ScriptDriver::Fail(int status, int lineNumber, const std::string& message) {
    status_ = status;
    finished_ = true;
    framesOwed_ = 0;
    waitUntil_.reset();
    failure_ = fileName_ + ":" + std::to_string(lineNumber) + ": " + message;
    err_ << failure_ << "\n";
    out_ << "script " << (status == 1 ? "failed" : "stopped") << " at line " << lineNumber << "\n";
    return status;
}

void ScriptDriver::Finish() {
    finished_ = true;
    out_ << "script passed: " << fileName_ << "\n";
}

// Uses up one owed frame per call, so it must run once per frame: with 2 owed it returns true,
// true, then false.
bool ScriptDriver::Waiting() {
    if (framesOwed_ > 0) {
        --framesOwed_;
        return true;
    }
    if (waitUntil_) {
        if (world_.clock().unscaledTime() + kTimeEpsilon < *waitUntil_) return true;
        waitUntil_.reset();
    }
    return false;
}

bool ScriptDriver::Step() {
    if (finished_) return false;
    for (;;) {
        if (Waiting()) {
            // A quit matters only when more frames are needed; remaining lines that need none
            // still run and can pass.
            if (world_.quitRequested()) {
                Fail(1, currentLine_, "the game quit before the script was done");
                return false;
            }
            if (heldDrive_) {
                DrivingInput held;
                held.Set((*heldDrive_)[0], (*heldDrive_)[1], (*heldDrive_)[2]);
                DrivingArbiter::Of(world_).Submit(DriveSource::Script, held);
            }
            return true;
        }
        if (next_ >= lines_.size()) {
            Finish();
            return false;
        }
        const int number = int(next_) + 1;
        const std::string& line = lines_[next_++];
        if (RunLine(line, number) != 0) return false;
    }
}

int ScriptDriver::RunLine(const std::string& line, int lineNumber) {
    std::string error;
    auto tokens = TokenizeScriptLine(line, error);
    if (!tokens) return Fail(2, lineNumber, "malformed line: " + error);
    if (tokens->empty()) return 0;
    // Kept for failures that surface in later frames, which are then blamed on the last command
    // run.
    currentLine_ = lineNumber;
    // Echo the command as written, without the comment or surrounding blanks.
    size_t b = line.find_first_not_of(" \t"), e = line.find_last_not_of(" \t\r\n");
    out_ << fileName_ << ":" << lineNumber << ": " << line.substr(b, e - b + 1) << std::endl;
    try {
        return Execute(*tokens, lineNumber);
    } catch (const std::exception& ex) {
        return Fail(1, lineNumber, std::string("the game failed: ") + ex.what());
    }
}

int ScriptDriver::Execute(const std::vector<ScriptToken>& words, int lineNumber) {
    const ScriptVerb* verb = FindScriptVerb(words[0].text);
    if (!verb) return Fail(2, lineNumber, "unknown command '" + words[0].text + "'");
    ScriptCall call(*this, *verb, words, lineNumber);
    const size_t n = call.count();
    // Handlers index their arguments unchecked, so this test must come before run.
    if (n < verb->minArgs || (verb->maxArgs != ScriptVerb::kAny && n > verb->maxArgs))
        return call.Malformed();
    return verb->run(call);
}

}  // namespace furrow
