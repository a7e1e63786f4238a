#pragma once
// The saved game on disk: a preference store whose every write is committed to an SQLite file before the
// call returns. Owned by the engine instance, opened once at start-up; main thread only.

#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <memory>

namespace engine {

class Log;
class SqlitePreferenceFile;

// A damaged or foreign file is moved aside (kept, with its -wal and -shm) and a fresh one started; when no
// file can be used at all the store still works, in memory only, and says so: savedGameUnread() tells
// the game that a saved game is there which it must not cover with a new one. A write that fails later
// (disk full) is logged and kept in memory for this session, and tried again with the next write.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// What becomes of a damaged file: the game moves it aside and starts afresh; a tool that only looks
    /// at the saved game (or edits one key) leaves it where it is and reports it unread.
    enum class OnDamage { MoveAside, Report };

    /// Never null. `log` must outlive the store; every problem is logged in category "PREFS".
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file, Log& log,
                                                       OnDamage onDamage = OnDamage::MoveAside);
    ~SqlitePreferenceStore() override;

    /// False when the values live in memory only: no file could be opened, or it is read-only.
    bool persistent() const;
    /// A saved game file exists but could not be opened (no room, no permission, locked by another
    /// program, a read error): the store is empty and in memory, and its values are not the player's.
    bool savedGameUnread() const { return m_unread; }
    /// Why this session's writes are not kept right now, for the player; "" while they are: no file
    /// could be used, it is read-only, or the last save failed (tried again with the next write).
    std::string savingProblem() const;
    /// savingProblem() is "": cheap enough for every frame.
    bool keepsWrites() const;
    const std::filesystem::path& file() const { return m_file; }
    /// Puts every saved change into the database file itself, out of its -wal, so that the file alone is
    /// the whole saved game. False (logged) when it could not; nothing is lost then, the log still holds it.
    bool checkpoint();
    /// Where a damaged saved game was moved this start, for telling the player; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return m_movedAside; }

protected:
    bool save(std::span<const PreferenceEntry> changes) override;

private:
    SqlitePreferenceStore(std::filesystem::path file, Log& log);

    std::filesystem::path m_file;
    Log& m_log;
    bool m_unread = false;
    std::string m_openProblem; ///< why no file is used, when none is
    std::filesystem::path m_movedAside;
    std::string m_saveFailure; ///< why the last save failed; "" after one that succeeded
    std::unique_ptr<SqlitePreferenceFile> m_database; ///< null when in memory only
};

} // namespace engine
