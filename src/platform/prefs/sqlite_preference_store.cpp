/*
 * Opens a preference database and decides what becomes of one that will not open, then passes each
 * batch of writes on to it. `open` turns every outcome into a store: with a database and its
 * loaded entries, or without one but with the reason recorded. A damaged file is either reported
 * and left, or renamed with its companions before a second open at the same path. Afterwards
 * `save` keeps the last failure text up to date, and the status queries combine that text with the
 * database pointer and its read-only state.
 */
#include "platform/prefs/sqlite_preference_store.h"

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_file.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's own companions of a database file; they belong to it and move with it.
constexpr std::array<const char*, 2> kCompanions = {"-wal", "-shm"};

// Looks at the link itself, so a symlink whose target is gone still counts as occupying the name.
bool present(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// `+=` appends to the file name itself, where `/` would name a child of it.
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// UTC with fixed-width fields, so names sort by time; two calls within one second give the same
// text.
std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

struct MoveResult {
    fs::path target; ///< empty when the file could not be moved
    std::string error;
};

/// Renames `file` and its companions to "<file>.corrupt-<UTC time>" without replacing an earlier one.
MoveResult moveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcTimestamp();
    fs::path target = base;
    // Tries T, then T-1, T-2 and so on. A leftover "-wal" also rules a name out, since the moved
    // database would otherwise sit beside a log that is not its own.
    for (int n = 1; present(target) || present(withSuffix(target, kCompanions[0])); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code error;
    // On POSIX a rename silently replaces an existing target, hence the search for an unused name
    // first.
    fs::rename(file, target, error);
    if (error)
        return {{}, error.message()};
    for (const char* companion : kCompanions) {
        const fs::path from = withSuffix(file, companion);
        if (!present(from))
            continue;
        // A fresh database must not start beside the old one's log, which SQLite would replay into it.
        fs::rename(from, withSuffix(target, companion), error);
        // The target stays empty although the main file has moved, which keeps `open` from
        // starting a fresh database beside the old log.
        if (error)
            return {{},
                    "moved the file to '" + target.string() + "' but not its " + companion + ": " +
                        error.message()};
    }
    return {std::move(target), {}};
}

// Needs at least one change, as it reads the first; three changes starting with "a" give "a" and 2
// more.
std::string describeKeys(std::span<const PreferenceEntry> changes) {
    std::string text = "\"" + changes.front().key + "\"";
    if (changes.size() > 1)
        text += " and " + std::to_string(changes.size() - 1) + " more";
    return text;
}

} // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file,
                                                                   Log& log, OnDamage onDamage) {
    // Absolute, so that SQLite never reads the name as a "file:" URI with options of its own.
    std::error_code error;
    fs::path path = fs::absolute(file, error);
    if (error)
        path = file;
    // Built before the database is opened, so that each failure path below has a store to record
    // its reason in.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, log));
    fs::create_directories(path.parent_path(), error);

    auto opened = SqlitePreferenceFile::open(path, log);
    const bool damaged = !opened.file && opened.problem == SqlitePreferenceFile::Problem::Damaged;
    if (damaged && onDamage == OnDamage::Report) {
        store->m_openProblem = "it is damaged: " + opened.reason;
        store->m_unread = true;
        log.error("PREFS", "the saved game in '" + path.string() + "' is damaged (" + opened.reason +
                               "); it is left as it is");
        return store;
    }
    if (damaged) {
        MoveResult moved = moveAside(path);
        if (moved.target.empty()) {
            log.error("PREFS", "'" + path.string() + "' cannot be used (" + opened.reason +
                                   ") and could not be moved aside: " + moved.error);
        } else {
            log.warning("PREFS", "'" + path.string() + "' cannot be used (" + opened.reason +
                                     "); moved it to '" + moved.target.string() +
                                     "' and started a fresh store");
            store->m_movedAside = moved.target;
            // Replaces the earlier result, so if this open fails too, the check below reports the
            // new reason.
            opened = SqlitePreferenceFile::open(path, log);
        }
    }
    if (!opened.file) {
        store->m_openProblem = opened.reason;
        // On error `file_size` returns the largest value, which would pass the size test alone;
        // `error` is read after the call has set it. A missing or zero-length file holds no saved
        // game to protect.
        store->m_unread = fs::file_size(path, error) > 0 && !error;
        if (store->m_unread)
            log.error("PREFS", "the saved game in '" + path.string() + "' cannot be opened (" +
                                   opened.reason + "); it is left as it is");
        else
            log.error("PREFS", "cannot keep preferences in '" + path.string() + "' (" + opened.reason +
                                   "); this session's changes will not be saved");
        return store;
    }
    if (opened.file->readOnly())
        log.warning("PREFS",
                    "'" + path.string() + "' is read-only; this session's changes will not be saved");
    store->m_database = std::move(opened.file);
    store->load(std::move(opened.entries));
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Log& log)
    : m_file(std::move(file)), m_log(log) {}

// Defined here because destroying `m_database` needs the complete `SqlitePreferenceFile`, which
// the header only forward-declares.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::persistent() const {
    return m_database && !m_database->readOnly();
}

// Lasting causes come first: a read-only file is named as such even if a failed save has also left
// its text.
std::string SqlitePreferenceStore::savingProblem() const {
    if (!m_database)
        return m_openProblem.empty() ? "no file" : m_openProblem;
    if (m_database->readOnly())
        return "the file is read-only";
    return m_saveFailure;
}

// Tests the same conditions as `savingProblem` without building a string.
bool SqlitePreferenceStore::keepsWrites() const {
    return m_database && !m_database->readOnly() && m_saveFailure.empty();
}

bool SqlitePreferenceStore::checkpoint() {
    if (!m_database || m_database->readOnly())
        return true;
    auto failure = m_database->checkpoint();
    if (failure)
        m_log.warning("PREFS",
                      "could not copy the saved game's log into '" + m_file.string() + "': " + *failure);
    return !failure;
}

bool SqlitePreferenceStore::save(std::span<const PreferenceEntry> changes) {
    // Reports success with no database, as `m_openProblem` already tells why nothing is kept.
    if (!m_database)
        return true;
    auto failure = m_database->commit(changes);
    if (!failure) {
        // One successful commit ends the reported problem, so `keepsWrites` turns true again.
        m_saveFailure.clear();
        return true;
    }
    m_saveFailure = *failure;
    m_log.warning("PREFS",
                  "could not save " + describeKeys(changes) + " to '" + m_file.string() + "': " + *failure);
    return false;
}

} // namespace engine
