/*
 * Stores a saved game's line and generation as two named integer rows in a small table of its
 * database, and reads them back. Read works on an open connection; ReadFile opens a file by its
 * path just long enough to hand it to Read. Both rows must be found for a lineage to count, so a
 * caller gets a whole one or nothing.
 */
#include "platform/store/StoreLineage.h"

#include <sqlite3.h>

#include <cctype>
#include <random>

namespace furrow {
namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS lineage ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL"
    ") WITHOUT ROWID";

}  // namespace

const char* StoreLineage::CreateTableSql() { return kCreate; }

StoreLineage StoreLineage::Fresh() {
    std::random_device device;
    std::mt19937_64 rng((uint64_t(device()) << 32) ^ device());
    StoreLineage l;
    // The shift clears the top bit, so the line is not negative as an int64_t.
    l.line = int64_t(rng() >> 1);
    return l;
}

std::optional<StoreLineage> StoreLineage::Read(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, value FROM lineage", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        // A database without the table already fails at the prepare and ends here; finalizing the
        // null statement is a no-op.
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    bool hasLine = false, hasGeneration = false;
    StoreLineage l;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int64_t value = sqlite3_column_int64(stmt, 1);
        if (!name) continue;
        if (std::string(name) == "line") l.line = value, hasLine = true;
        if (std::string(name) == "generation") l.generation = value, hasGeneration = true;
    }
    sqlite3_finalize(stmt);
    // The loop also ends when a step fails, so rows seen before an error are not taken for a full
    // read.
    if (rc != SQLITE_DONE || !hasLine || !hasGeneration) return std::nullopt;
    return l;
}

std::optional<StoreLineage> StoreLineage::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Opened as immutable: SQLite reads the file alone and makes no log or shared-memory file
    // beside it (a plain read-only open of a copy in log mode would leave both there).
    std::string uri = "file:";
    // Bytes with a meaning in a URI are percent-encoded: a '?' (0x3F) becomes "%3F" and cannot
    // start the query part early. The unsigned char keeps isalnum defined and both hex indexes
    // within 0 to 15.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    std::optional<StoreLineage> l;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK)
        l = Read(db);
    // SQLite may hand out a handle even when the open fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    return l;
}

bool StoreLineage::Write(sqlite3* db, const StoreLineage& lineage, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO lineage (name, value) VALUES ('line', ?1), "
                                "('generation', ?2) ON CONFLICT (name) DO UPDATE SET value = "
                                "excluded.value",
                                -1, &stmt, nullptr);
    // One statement writes both rows, so the line and the generation change together or not at
    // all.
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, lineage.line);
        sqlite3_bind_int64(stmt, 2, lineage.generation);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

}  // namespace furrow
