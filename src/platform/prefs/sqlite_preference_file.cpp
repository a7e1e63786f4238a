#include "platform/prefs/sqlite_preference_file.h"

#include "platform/core/log.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void SqliteCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

using Database = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;
using Problem = SqlitePreferenceFile::Problem;

// Marks the file as Sefer's saved game ("Sefr"), so that another program's database is never taken for ours.
constexpr int kApplicationId = 0x53656672;
// Raised, together with a migration of older files, whenever the table changes.
constexpr int kSchemaVersion = 1;
// The text SQLite keeps in its schema for our one table; a file with any other schema is not ours. STRICT and
// the check keep the values to what the store can hold even when someone edits the file by hand.
constexpr std::string_view kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK ("
    "typeof(value) = 'text' OR (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))) "
    "STRICT, WITHOUT ROWID";
// The first 16 bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// Another process with the file open (the prefs command) holds a lock only briefly; opening and every commit
// wait this long for it rather than failing at once.
constexpr int kBusyTimeoutMs = 2000;

struct Failure {
    Problem problem;
    std::string reason;
};

/// SQLite's own words for the connection's last error, with the system's where it gave one.
std::string reasonOf(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    // A failure found after SQLite's error was cleared (or one it never saw) would read "not an error".
    std::string reason = code == SQLITE_OK ? std::string("the file gave no answer") : sqlite3_errmsg(db);
    // Only these come straight from a call to the system, so its error is this failure's own.
    const int primary = code & 0xff;
    const int system = sqlite3_system_errno(db);
    if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN))
        reason += std::string(" (") + std::strerror(system) + ")";
    return reason;
}

Failure failureOf(sqlite3* db, const std::filesystem::path& path) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    std::string reason = reasonOf(db);
    switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {Problem::Damaged, std::move(reason)};
    case SQLITE_CANTOPEN: {
        // Something in the way (a folder) is the file's fault. A file the player may not read (its mode,
        // another owner) is not damaged, and neither is a missing folder: both are left as they are.
        std::error_code error;
        const auto status = std::filesystem::symlink_status(path, error);
        const bool inTheWay = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
        return {inTheWay ? Problem::Damaged : Problem::Unavailable, std::move(reason)};
    }
    default:
        return {Problem::Unavailable, std::move(reason)};
    }
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &raw, nullptr);
    return Statement(raw);
}

/// Runs a statement to its end; false on any error (the reason stays in the connection).
bool run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool execute(sqlite3* db, std::string_view sql) {
    Statement statement = prepare(db, sql);
    return statement && run(statement.get());
}

/// The first column of every row, as text; nullopt on any error.
std::optional<std::vector<std::string>> firstColumn(sqlite3* db, std::string_view sql) {
    Statement statement = prepare(db, sql);
    if (!statement)
        return std::nullopt;
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        rows.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(statement.get(), 0)));
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

std::optional<int64_t> firstInteger(sqlite3* db, std::string_view sql) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

/// An empty database gets our table; an existing one must already be exactly ours.
std::optional<Failure> ensureSchema(sqlite3* db, const std::filesystem::path& path) {
    // The first read of the file's pages: a damaged header shows up here as SQLITE_NOTADB.
    auto schema = firstColumn(db, "SELECT sql FROM sqlite_schema");
    auto applicationId = firstInteger(db, "PRAGMA application_id");
    auto version = firstInteger(db, "PRAGMA user_version");
    if (!schema || !applicationId || !version)
        return failureOf(db, path);

    if (schema->empty() && *applicationId == 0 && *version == 0) {
        const bool created = execute(db, "PRAGMA journal_mode = WAL") && execute(db, "BEGIN IMMEDIATE") &&
                             execute(db, "PRAGMA application_id = " + std::to_string(kApplicationId)) &&
                             execute(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion)) &&
                             execute(db, kCreateTable) && execute(db, "COMMIT");
        if (created)
            return std::nullopt;
        Failure failure = failureOf(db, path);
        if (!sqlite3_get_autocommit(db))
            execute(db, "ROLLBACK");
        return failure;
    }
    if (*applicationId != kApplicationId)
        return Failure{Problem::Damaged, "it is not a Sefer preference database"};
    if (*version != kSchemaVersion)
        return Failure{Problem::Damaged, "unknown layout version " + std::to_string(*version)};
    if (schema->size() != 1 || schema->front() != kCreateTable)
        return Failure{Problem::Damaged, "its table is not the preference table"};

    auto check = firstColumn(db, "PRAGMA quick_check");
    if (!check)
        return failureOf(db, path);
    if (check->size() != 1 || check->front() != "ok")
        return Failure{Problem::Damaged,
                       "damaged pages: " + (check->empty() ? std::string() : check->front())};
    if (!execute(db, "PRAGMA journal_mode = WAL"))
        return failureOf(db, path);
    return std::nullopt;
}

/// Every stored value; rows the store cannot hold (only possible in a hand-edited file) are skipped.
std::optional<std::vector<PreferenceEntry>> readAll(sqlite3* db, const std::filesystem::path& path,
                                                    Log& log) {
    Statement select = prepare(db, "SELECT key, value FROM preferences");
    if (!select)
        return std::nullopt;
    std::vector<PreferenceEntry> entries;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", std::size_t(sqlite3_column_bytes(row, 0)));
        if (sqlite3_column_type(row, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            entries.push_back({std::move(key), std::string(text, std::size_t(sqlite3_column_bytes(row, 1)))});
            continue;
        }
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            entries.push_back({std::move(key), int32_t(number)});
            continue;
        }
        log.warning("PREFS", "ignoring the value of \"" + key + "\" in '" + path.string() +
                                 "': it is neither a 32-bit integer nor a text");
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

/// A file that does not begin like an SQLite database is turned away before SQLite opens it, because SQLite
/// would first rebuild the -shm beside it, which is to be moved aside untouched.
bool foreignHeader(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0 ||
        error)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false; // unreadable: SQLite says why
    std::string header(kSqliteHeader.size(), '\0');
    in.read(header.data(), std::streamsize(header.size()));
    return header != kSqliteHeader;
}

} // namespace

SqlitePreferenceFile::OpenResult SqlitePreferenceFile::open(const std::filesystem::path& path, Log& log) {
    OpenResult result;
    auto fail = [&result](Failure failure) {
        result.problem = failure.problem;
        result.reason = std::move(failure.reason);
        return std::move(result);
    };

    if (foreignHeader(path))
        return fail({Problem::Damaged, "file is not a database"});
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (!db)
        return fail({Problem::Unavailable, "out of memory"});
    if (rc != SQLITE_OK)
        return fail(failureOf(db.get(), path));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // A crafted file must not run anything through triggers or views in its schema.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Closing checkpoints the -wal into the file and deletes it and the -shm; until the file is known to be
    // ours, that would destroy part of what gets moved aside.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (auto failure = ensureSchema(db.get(), path))
        return fail(std::move(*failure));
    // In WAL mode a commit with synchronous=NORMAL is in the operating system's hands when it returns, so it
    // survives the game being killed or crashing; only a power cut can take back the last few commits, and
    // never leaves the file damaged. FULL would add an fsync to every write the player makes, a stall of
    // milliseconds on phone storage, for the power-cut case alone. Closing the file checkpoints and syncs.
    if (!execute(db.get(), "PRAGMA synchronous = NORMAL"))
        return fail(failureOf(db.get(), path));

    auto entries = readAll(db.get(), path, log);
    if (!entries)
        return fail(failureOf(db.get(), path));

    std::unique_ptr<SqlitePreferenceFile> file(new SqlitePreferenceFile());
    // IMMEDIATE takes the write lock at the start, where waiting for it is safe, not half-way through.
    file->m_begin = prepare(db.get(), "BEGIN IMMEDIATE");
    file->m_upsert = prepare(db.get(), "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    file->m_commit = prepare(db.get(), "COMMIT");
    file->m_rollback = prepare(db.get(), "ROLLBACK");
    if (!file->m_begin || !file->m_upsert || !file->m_commit || !file->m_rollback)
        return fail(failureOf(db.get(), path));
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    file->m_db = std::move(db);
    result.file = std::move(file);
    result.entries = std::move(*entries);
    return result;
}

std::optional<std::string> SqlitePreferenceFile::commit(std::span<const PreferenceEntry> changes) {
    if (!run(m_begin.get()))
        return abandonCommit();
    sqlite3_stmt* upsert = m_upsert.get();
    for (const auto& change : changes) {
        // SQLITE_STATIC: the texts outlive the step, and the bindings are cleared before returning.
        sqlite3_bind_text64(upsert, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const auto* number = std::get_if<int32_t>(&change.value)) {
            sqlite3_bind_int(upsert, 2, *number);
        } else {
            const auto& text = std::get<std::string>(change.value);
            sqlite3_bind_text64(upsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const bool written = run(upsert);
        sqlite3_clear_bindings(upsert);
        if (!written)
            return abandonCommit();
    }
    if (!run(m_commit.get()))
        return abandonCommit();
    return std::nullopt;
}

std::optional<std::string> SqlitePreferenceFile::checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    // PASSIVE never waits: with nobody else reading (the lock keeps other games out) it copies every frame;
    // a prefs command reading at that moment only leaves the rest for the next one.
    const int rc =
        sqlite3_wal_checkpoint_v2(m_db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK)
        return reasonOf(m_db.get());
    return std::nullopt;
}

bool SqlitePreferenceFile::readOnly() const {
    return sqlite3_db_readonly(m_db.get(), "main") == 1;
}

std::string SqlitePreferenceFile::abandonCommit() {
    std::string reason = reasonOf(m_db.get());
    if (!sqlite3_get_autocommit(m_db.get()))
        run(m_rollback.get());
    return reason;
}

} // namespace engine
