#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace furrow {

/// Where a saved game comes from, kept in the database beside its values: a random line number
/// drawn when the game was new (a restored copy keeps it), and a generation counted up at each
/// last good copy. A copy records both, so the store can tell whether a copy descends from the
/// game it would replace, and whether a database is older than its own copy (its log was lost).
struct StoreLineage {
    int64_t line = 0;
    int64_t generation = 0;

    bool operator==(const StoreLineage&) const = default;

    /// The table; created with the game's own table.
    static const char* CreateTableSql();
    /// A new line at generation 0.
    static StoreLineage Fresh();
    /// The lineage `db` holds; nothing when it has none (a file from before lineages) or it
    /// cannot be read.
    static std::optional<StoreLineage> Read(sqlite3* db);
    /// The lineage of the database file `file`, read without writing anything beside it; nothing
    /// when the file is missing, unreadable or has none.
    static std::optional<StoreLineage> ReadFile(const std::filesystem::path& file);
    /// Stores `lineage` in `db` (inside the caller's transaction, if any).
    static bool Write(sqlite3* db, const StoreLineage& lineage, std::string& error);
};

}  // namespace furrow
