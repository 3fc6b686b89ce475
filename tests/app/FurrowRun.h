#pragma once
// The game's program run in a folder, its exit status and everything it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace furrow::test {

struct RunResult {
    int status = -1;
    std::string out;
    /// The run's last "end of run:" line.
    std::string end() const {
        const size_t at = out.rfind("end of run:");
        return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
    }
    bool Says(const std::string& text) const { return out.find(text) != std::string::npos; }
};

/// `furrow ARGS` in `dir`, after `prefix` (such as "xvfb-run -a ").
inline RunResult Furrow(const std::filesystem::path& dir, const std::string& args,
                        const std::string& prefix = "") {
    const std::string cmd =
        "cd '" + dir.string() + "' && " + prefix + FURROW_BINARY + " " + args + " > out.txt 2>&1";
    RunResult r;
    const int status = std::system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir / "out.txt");
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

}  // namespace furrow::test
