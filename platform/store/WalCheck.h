#pragma once
#include <filesystem>
#include <string>

namespace furrow {

/// Looks at the write-ahead log SQLite left beside a database before SQLite opens it. SQLite
/// stops reading a log at the first frame whose checksum fails and quietly drops every commit
/// after it; a game killed mid-write only ever tears the end of the log, so a committed frame
/// found after a broken one means the log itself was damaged and saved values would go missing.
class WalCheck {
  public:
    /// True when `wal` (absent or empty is fine) holds commits SQLite would drop; `reason`
    /// says where.
    static bool Damaged(const std::filesystem::path& wal, std::string& reason);
};

}  // namespace furrow
