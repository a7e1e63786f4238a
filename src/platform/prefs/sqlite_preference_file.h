#pragma once
// One open preference database: checks that the file is a sound database of ours, reads every value and
// commits batches of changes in one SQLite transaction each. Owned by SqlitePreferenceStore; main thread.

#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

struct SqliteCloser {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};

class SqlitePreferenceFile {
public:
    enum class Problem {
        Damaged,     ///< the file is there but is not a sound preference database: move it aside
        Unavailable, ///< no fault of the file (no room, no permission, locked): leave it where it is
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferenceFile> file; ///< null when the file cannot be used
        std::vector<PreferenceEntry> entries;       ///< every stored value, when `file` is set
        Problem problem = Problem::Unavailable;     ///< why `file` is null
        std::string reason;                         ///< for the log, when `file` is null
    };

    /// Opens `path`, creating an empty database when there is no file. Values of a type the store cannot
    /// hold are skipped with a "PREFS" warning in `log`.
    static OpenResult open(const std::filesystem::path& path, Log& log);

    SqlitePreferenceFile(const SqlitePreferenceFile&) = delete;
    SqlitePreferenceFile& operator=(const SqlitePreferenceFile&) = delete;

    /// Writes every change or none; returns why when nothing was written.
    [[nodiscard]] std::optional<std::string> commit(std::span<const PreferenceEntry> changes);
    /// Copies every committed change from the -wal into the database file itself, so that the file alone
    /// holds the whole saved game (a player copying it, or deleting the log beside it, loses nothing).
    /// Returns why not when it could not.
    [[nodiscard]] std::optional<std::string> checkpoint();
    /// True when the operating system let the file open for reading only.
    bool readOnly() const;

private:
    using Database = std::unique_ptr<sqlite3, SqliteCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

    SqlitePreferenceFile() = default;
    std::string abandonCommit();

    // Declared first so that it closes after the statements are finalised.
    Database m_db;
    Statement m_begin;
    Statement m_upsert;
    Statement m_commit;
    Statement m_rollback;
};

} // namespace engine
