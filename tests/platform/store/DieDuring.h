#pragma once
// Kills a game in the middle of a player action: the action runs on the saved game in a child
// process whose file system makes it die at a chosen moment of the write-ahead log.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "tests/platform/store/FaultyDiskVfs.h"

namespace furrow::test {

enum class DieAt { LogWrite, LogSync };

/// Opens the saved game in `dir` in a child, makes it Prefs' store, and runs `action`; the child
/// dies right after the `n`-th log write or log sync of the action, or exits without closing once
/// the action is acknowledged when it ends first. True when it died inside the action.
inline bool DiedDuring(const std::filesystem::path& dir, const std::function<void(Store&)>& action,
                       DieAt at, int n) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        Log::SetQuiet(true);
        FaultyDiskVfs vfs;
        std::string error;
        auto store = Store::Open(dir, error);
        if (!store) _exit(1);
        store->SetLastGoodInterval(1e9);
        Prefs::Use(store.get());
        if (at == DieAt::LogWrite)
            vfs.DieAfterLogWrites(n);
        else
            vfs.DieAfterLogSyncs(n);
        action(*store);
        store->Save();
        _exit(0);  // no orderly close
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == FaultyDiskVfs::kDiedStatus;
}

}  // namespace furrow::test
