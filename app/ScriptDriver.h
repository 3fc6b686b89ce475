#pragma once
// The script driver: plays a text script of commands against the running game, one command a
// line, and checks what the game shows.
//
//   # comments start with '#'; blank lines are skipped
//   scene GamePlay
//   press PauseBtn
//   expect-timescale 0
//
// The verbs are the table in ScriptVerbs.h (`furrow --script-help` lists them).
//
// Names: a name resolves to the first object in scene order whose parent chain is active, failing
// that to the first object of that name; "a/b/c" is a path from an object down its children
// (World::Find). For scripts to reach them, scene builders name objects that a component holds in
// a field after the field (`timerText`, `pauseScreen`, `gameCompleteScreen`, `Dialog`,
// `headingText`), entries of a list field after the field and the index (`checkPoints.2`,
// `tractors.0`), and a button bound to a handler `OnClickX` after X (`PauseBtn`, `ResumeBtn`,
// `NextGamePassBtn`).
//
// Exit status: 0 when every line passed; 1 at the first failed expectation (or a press of a hidden
// or disabled button, or a game failure), naming the line, what was expected and what was found;
// 2 for a malformed line, an unknown verb, name or scene, or a verb this run cannot serve. The
// driver stops at the first failure. Each line is printed as it runs.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptHooks.h"
#include "app/ScriptLine.h"

namespace furrow {

class World;
class GameObject;

class ScriptDriver {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// A script file and a line of it may be at most this long (exit status 2 beyond).
    static constexpr size_t kMaxScriptBytes = 16u << 20;
    static constexpr size_t kMaxLineBytes = 64u << 10;

    /// `out` receives the echo of each line and the verdict; `err` the failure message.
    ScriptDriver(World& world, ScriptHooks hooks = {});
    ScriptDriver(World& world, ScriptHooks hooks, std::ostream& out, std::ostream& err);

    /// Plays a whole script headless, running frames of 1/60 s itself; returns the exit status.
    int Run(std::istream& script, const std::string& fileName);
    /// Run() on a script file; a file that cannot be read (or a folder, or a file or line past
    /// its limit) is exit status 2.
    int RunFile(const std::string& path);
    /// Load() of a script file for a window loop; false (exit status 2) when it cannot be read.
    bool LoadFile(const std::string& path);

    /// For a window loop that runs the frames itself: Load the script, then call Step before
    /// every frame. Step runs lines until one needs frames to pass and returns true (run one
    /// frame, then call Step again), or returns false once the script is over (exitStatus()).
    void Load(std::istream& script, const std::string& fileName);
    bool Step();
    bool finished() const { return finished_; }
    int exitStatus() const { return status_; }
    /// The message of the failure that ended the script (empty when it passed).
    const std::string& failure() const { return failure_; }

    /// Runs one command line now, as line `lineNumber` of the loaded file. Returns 0, 1 or 2 as
    /// for a script; a line that needs frames leaves them owed for Step.
    int RunLine(const std::string& line, int lineNumber = 0);

  private:
    friend class ScriptCall;  // a verb's handler fails lines and owes frames through it

    int RunLoaded();
    void LoadLines(std::vector<std::string> lines, const std::string& fileName);
    int FailLongLine(int lineNumber);
    int Fail(int status, int lineNumber, const std::string& message);
    bool Waiting();
    int Execute(const std::vector<ScriptToken>& words, int lineNumber);
    void Finish();

    World& world_;
    ScriptHooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    std::string fileName_ = "script";
    std::vector<std::string> lines_;
    size_t next_ = 0;
    int currentLine_ = 0;
    bool finished_ = false;
    int status_ = 0;
    std::string failure_;
    // Frames owed by the last frames/wait line.
    int64_t framesOwed_ = 0;
    std::optional<double> waitUntil_;
    std::optional<std::vector<float>> heldDrive_;
};

}  // namespace furrow
