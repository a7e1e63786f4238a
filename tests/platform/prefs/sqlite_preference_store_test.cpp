// What only the file-backed store does: where its file goes, what it does with a file it cannot use, and
// how it carries on when the disk refuses a write.

#include "platform/core/log.h"
#include "platform/prefs/child_process.h"
#include "platform/prefs/failing_writes.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/file_bytes.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// Drives SqlitePreferenceStore against real files in a temporary folder and checks the values it
// returns, the lines it logs and the bytes left on disk. Where a test must prove that a value was
// saved, it closes the store by scope or reset() and opens another on the same path, so the value
// can only come from the file. Refused writes are played either by a file-size limit in a child
// process, which reports failed checks as text over a pipe, or by failures armed in this process,
// which have to be disarmed before the next test.
std::vector<LogLine> problems(const Log& log) {
    return test::linesAtLeast(log, LogLevel::Warning);
}

/// Files and folders that were moved aside in `dir`, sorted by name.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-"))
            found.push_back(entry.path());
    // Directory iteration has no set order. After sorting, a moved file comes before its own
    // companions, because "X" is a prefix of "X-shm" and "X-wal"; callers rely on this when they
    // take front() as the moved file.
    std::sort(found.begin(), found.end());
    return found;
}

// Uses a log of its own, so nothing from this preparation counts in the fixture's log. The store
// closes on return, before the log it refers to goes, and the callers then read or patch the
// finished file.
void saveGame(const fs::path& file) {
    Log log;
    auto store = SqlitePreferenceStore::open(file, log);
    store->setInt("Para", 100);
    store->setString("Otobus", "Serta");
}

/// Overwrites bytes of `file` from `offset` on.
void patch(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::string content = readBytes(file);
    // A failed ASSERT leaves patch() alone: the write is skipped and the caller carries on with an
    // unpatched file. The bound keeps the file's length as it was, so a patch spoils content
    // without also truncating or growing it.
    ASSERT_LE(offset + bytes.size(), content.size());
    content.replace(offset, bytes.size(), bytes);
    writeBytes(file, content);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Reads `file` at the moment of the call, so a test may point it elsewhere first. Each call
    // makes a separate store, which is how tests read back what an earlier one left on disk.
    std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(file, log); }

    // Must stay declared before `file`, whose initializer uses it. Stores are locals of the test
    // bodies and so are closed before this folder is removed.
    test::TempDir dir;
    fs::path file = dir / "prefs.db";
    Log log;
};

TEST_F(SqlitePreferenceStoreTest, FreshStoreCreatesMissingFolders) {
    file = dir / "sefer" / "kayit" / "prefs.db";
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(problems(log).empty());
}

TEST_F(SqlitePreferenceStoreTest, RelativeNameIsAPlainFileNeverAnSqliteUri) {
    // With URI names enabled in SQLite this name would ask for a database in memory.
    const fs::path name = "file:prefs.db?mode=memory";
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is put back below once the second
    // store is open. Both opens need it, since `name` is relative; the checks in between are
    // EXPECTs, which do not return early and skip the restoring.
    fs::current_path(dir.path());
    {
        auto store = SqlitePreferenceStore::open(name, log);
        store->setInt("Para", 42);
        EXPECT_EQ(store->file(), dir / name);
    }
    auto reopened = SqlitePreferenceStore::open(name, log);
    fs::current_path(before);
    EXPECT_TRUE(fs::is_regular_file(dir / name));
    // Read from a second store after the first was closed: a database in memory would have lost
    // the 42 with its connection.
    EXPECT_EQ(reopened->getInt("Para"), 42);
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsAFreshStoreNotADamagedOne) {
    // SQLite takes a file of no bytes as a new, empty database, so a file created but not yet
    // written must not count as damage.
    writeBytes(file, "");
    auto store = open();
    store->setInt("Para", 100);
    store.reset();
    EXPECT_EQ(open()->getInt("Para"), 100);
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_TRUE(problems(log).empty());
}

struct DamageCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and hold
    // only letters, digits and underscores.
    const char* what;
    std::function<void(const fs::path& file)> spoil;
};

class DamagedFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Spoils the path, notes what lay there, opens the store once and compares. One pass covers files,
// companions and a folder; the second open at the end shows that the fresh store was really saved
// and is not itself taken for damaged.
TEST_P(DamagedFileTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    GetParam().spoil(file);
    // Index 0 is the file itself and is compared on its own further down, so the companion loop
    // starts at 1.
    const std::vector<std::string> suffixes = {"", "-wal", "-shm"};
    std::vector<std::string> originals;
    originals.reserve(suffixes.size());
    // A missing companion, or a folder in place of the file, is noted as an empty string, and the
    // companion loop skips empty entries.
    for (const auto& suffix : suffixes)
        originals.push_back(fs::is_regular_file(file.string() + suffix) ? readBytes(file.string() + suffix)
                                                                        : "");
    // Has to be asked before open(), which moves the folder away and puts a regular file at the
    // same path.
    const bool folder = fs::is_directory(file);

    auto store = open();

    const auto moved = movedAside(dir.path());
    ASSERT_FALSE(moved.empty());
    const fs::path& target = moved.front();
    for (std::size_t i = 1; i < suffixes.size(); ++i) {
        SCOPED_TRACE(suffixes[i]);
        if (!originals[i].empty()) {
            EXPECT_EQ(readBytes(target.string() + suffixes[i]), originals[i])
                << "companions move with the file";
        }
    }
    if (folder) {
        EXPECT_TRUE(fs::is_regular_file(target / "iç"));
    } else {
        EXPECT_EQ(readBytes(target), originals[0]) << "the moved file keeps its old bytes";
    }

    const auto lines = problems(log);
    // One line for the whole incident, even when the companions were moved as well.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, "PREFS");
    EXPECT_NE(lines[0].message.find(file.string()), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[0].message.find(target.string()), std::string::npos) << lines[0].message;

    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->entries().empty());
    store->setInt("Para", 100);
    store.reset();
    // Drops the expected line about the damage, so that the check after the second open sees only
    // what that open logs.
    log.clear();
    EXPECT_EQ(open()->getInt("Para"), 100);
    EXPECT_TRUE(problems(log).empty()) << "the fresh file is sound";
    EXPECT_EQ(movedAside(dir.path()).size(), moved.size());
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFileTest,
    ::testing::Values(DamageCase{"TextGarbage",
                                 [](const fs::path& file) {
                                     writeBytes(file, "Bu bir kayıt dosyası değil.\n");
                                 }},
                      // The log beside a foreign file would be replayed into the fresh one if it stayed.
                      DamageCase{"GarbageWithWalAndShm",
                                 [](const fs::path& file) {
                                     writeBytes(file, std::string(8192, 'x'));
                                     writeBytes(file.string() + "-wal", "günlük");
                                     writeBytes(file.string() + "-shm", "ortak bellek");
                                 }},
                      DamageCase{"TruncatedToItsHeader",
                                 [](const fs::path& file) {
                                     saveGame(file);
                                     // An SQLite header is 100 bytes long, so the file still
                                     // starts like a database but the rest of its first page is
                                     // gone.
                                     writeBytes(file, readBytes(file).substr(0, 100));
                                 }},
                      DamageCase{"AnotherProgramsDatabase", // application id at byte 68 of the header
                                 [](const fs::path& file) {
                                     saveGame(file);
                                     patch(file, 68, "ABCD");
                                 }},
                      DamageCase{"NewerLayoutVersion", // user version at byte 60 of the header
                                 [](const fs::path& file) {
                                     saveGame(file);
                                     // The length is given because the literal starts with a NUL,
                                     // at which the plain constructor would stop and yield an
                                     // empty string. The header stores the number big-endian, so
                                     // these four bytes read as 2.
                                     patch(file, 60, std::string("\0\0\0\2", 4));
                                 }},
                      DamageCase{"DamagedTablePage", // page 2 is the table's root
                                 [](const fs::path& file) {
                                     saveGame(file);
                                     // Pages count from 1, so with pages of 4096 bytes page 2
                                     // starts at (2 - 1) * 4096 = 4096. The 64 bytes cover the
                                     // page's own header, while page 1 and the file header stay
                                     // intact.
                                     patch(file, 4096, std::string(64, '\xAB'));
                                 }},
                      DamageCase{"FolderInTheWay",
                                 [](const fs::path& file) {
                                     // The folder is given content so that the test can look for
                                     // it under the new name: it has to be moved whole, not
                                     // emptied or replaced.
                                     fs::create_directory(file);
                                     writeBytes(file / "iç", "x");
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.what); });

TEST_F(SqlitePreferenceStoreTest, SecondDamagedFileNeverReplacesTheFirst) {
    writeBytes(file, "ilk bozuk dosya");
    // Closes the fresh store at once, so the next line overwrites a file that no connection has
    // open.
    open().reset();
    writeBytes(file, "ikinci bozuk dosya");
    open().reset();

    const auto moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
    // The names do not have to tell which file was moved first, so the contents are compared in
    // sorted order: "ikinci" comes before "ilk" because k sorts before l.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"ikinci bozuk dosya", "ilk bozuk dosya"}));
}

TEST_F(SqlitePreferenceStoreTest, UnusableFolderFallsBackToMemory) {
    // A plain file as the parent makes creating the folder fail even for root, which a permission
    // bit would not.
    writeBytes(dir / "dosya", "a plain file where a folder should be");
    file = dir / "dosya" / "prefs.db";
    auto store = open();

    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->keepsWrites());
    EXPECT_NE(store->savingProblem(), "");
    EXPECT_FALSE(store->savedGameUnread()) << "there is no saved game to protect";
    const auto lines = problems(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].category, "PREFS");
    EXPECT_NE(lines[0].message.find(file.string()), std::string::npos) << lines[0].message;

    store->setInt("Para", 100);
    store->transaction([&] { store->setString("Otobus", "Serta"); });
    // Set as Para, then Otobus, but listed by key: entries() keeps the same order in memory as it
    // does for a file.
    EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{{"Otobus", "Serta"}, {"Para", 100}}));
    EXPECT_EQ(problems(log).size(), 1u) << "writes in memory are not failures";
}

/// Sets the immutable flag on a file for as long as it lives; even root cannot write such a file.
class ImmutableFile {
public:
    // A read-only descriptor is enough to change the flags. The current flags are read first and
    // the bit added to them, so the file's other flags survive. If any step fails, m_set stays
    // false and the file is as it was.
    explicit ImmutableFile(const fs::path& file) : m_fd(::open(file.c_str(), O_RDONLY)) {
        int flags = 0;
        if (m_fd >= 0 && ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_set = ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableFile() {
        int flags = 0;
        // Clears the bit only if this object set it. A file left immutable could not be deleted,
        // and the temporary folder would stay behind.
        if (m_set && ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    // Has to be asked before relying on the flag: without the privilege, or on a file system
    // lacking the flag, the constructor fails quietly and the file stays writable.
    bool set() const { return m_set; }

private:
    int m_fd;
    bool m_set = false;
};

TEST_F(SqlitePreferenceStoreTest, ReadOnlyFileKeepsItsValuesAndWritesStayInMemory) {
    saveGame(file);
    {
        // Declared before the store, so it is destroyed after it: the file stays immutable until
        // the store has closed, and is writable again for the open after this block.
        ImmutableFile immutable(file);
        if (!immutable.set())
            GTEST_SKIP() << "setting the immutable flag needs root and a file system that has it";
        auto store = open();
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->getInt("Para"), 100);
        // The read-only file is reported once at open; the refused write below adds the second
        // line, which names the key.
        ASSERT_EQ(problems(log).size(), 1u);
        EXPECT_NE(problems(log)[0].message.find(file.string() + "' is read-only"), std::string::npos);

        store->setInt("Para", 7);
        EXPECT_EQ(store->getInt("Para"), 7);
        const auto lines = problems(log);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].level, LogLevel::Warning);
        EXPECT_NE(lines[1].message.find("\"Para\""), std::string::npos) << lines[1].message;
    }
    EXPECT_EQ(open()->getInt("Para"), 100) << "the file was never written";
}

// The disk refusing writes is played by a file-size limit of one byte in a child process, so that the limit
// cannot touch the test runner's own files.
TEST_F(SqlitePreferenceStoreTest, RefusedWritesStayForTheSessionAndAreSavedWithTheNextWrite) {
    test::ChildProcess child([&](int pipe) {
        // A failed EXPECT in the child would be lost to the test runner, so each failed check adds
        // a line here instead. An empty report means that all checks passed.
        std::string report;
        auto check = [&report](bool ok, const char* what) {
            if (!ok)
                report += std::string(what) + "\n";
        };
        log.setEcho(false);
        // Opened and written before the limit is set, so the store is file-backed and Para is 100
        // on disk when the refusals begin.
        auto store = open();
        store->setInt("Para", 100);

        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = original;
        // Lowers the soft limit only. The hard limit stays, so the child may raise the soft one
        // again later without any privilege.
        tiny.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tiny);

        store->setInt("Para", 250);
        check(store->getInt("Para") == 250, "a refused single write still reads back");
        check(!store->keepsWrites() && !store->savingProblem().empty(), "the refusal is reported");
        const auto lines = problems(log);
        check(lines.size() == 1 && lines[0].level == LogLevel::Warning && lines[0].category == "PREFS" &&
                  lines[0].message.find("Para") != std::string::npos,
              "one PREFS warning names the refused key");

        // By now Para is 100 on disk and 250 in memory. The transaction sets 300 and is refused,
        // so it must fall back to 250, the value before it began, and not to the 100 in the file.
        store->transaction([&] {
            store->setInt("KAZANC", 900);
            store->setString("Otobus", "Travel");
            store->setInt("Para", 300);
        });
        check(store->getInt("KAZANC") == 0 && store->getString("Otobus").empty(),
              "a refused transaction leaves absent keys absent");
        check(store->getInt("Para") == 250, "a refused transaction restores the earlier unsaved value");
        check(problems(log).size() == 2, "the refused transaction is logged");

        setrlimit(RLIMIT_FSIZE, &original);
        // Writes a different key on purpose: Para's pending 250 has to be saved along with it,
        // which the parent checks in the file afterwards.
        store->setInt("İkram", 1);
        check(problems(log).size() == 2, "the write after the disk recovers succeeds");
        check(store->keepsWrites() && store->savingProblem().empty(), "and the report is gone");
        test::send(pipe, report);
    });
    // Reads the report to its end before waiting for the child, so a child blocked on a full pipe
    // cannot leave both sides waiting for each other.
    EXPECT_EQ(child.readAll(), "");
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    auto store = open();
    // İ starts with the byte 0xC4 in UTF-8, above every ASCII letter, so İkram is listed after
    // Para.
    EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{{"Para", 250}, {"İkram", 1}}))
        << "the refused single write rode along with the next one; the refused transaction never landed";
}

// The failing layer refuses exactly the writes it was told to: a transaction caught by it says so, leaves
// what the file holds both in memory and on disk, and the next one is saved.
TEST_F(SqlitePreferenceStoreTest, TransactionTellsItsCallerWhenTheDiskRefusedIt) {
    saveGame(file);
    // First write 1, count 1: write 1 is refused and write 2 onwards goes through. Opening the
    // existing file must not use up that one refusal, or the transaction below would be kept.
    ASSERT_TRUE(armWriteFailures({1, 1}));
    {
        log.setEcho(false);
        auto store = open();
        const bool kept = store->transaction([&] {
            store->setInt("Para", 50);
            store->setInt("Travel", 1);
        });
        EXPECT_FALSE(kept);
        EXPECT_EQ(writesRefused(), 1);
        EXPECT_EQ(store->getInt("Para"), 100);
        // find() tells an absent key from one that holds 0, which getInt() cannot.
        EXPECT_EQ(store->find("Travel"), nullptr);
        EXPECT_FALSE(store->keepsWrites());

        EXPECT_TRUE(store->transaction([&] { store->setInt("Para", 60); }));
        // Shows that the layer was still counting when the second transaction was saved, so it let
        // those writes through by plan.
        EXPECT_GT(writesSinceArmed(), 1);
        EXPECT_TRUE(store->transaction([] {})) << "nothing to save is no failure";
    }
    // The plan is shared by the whole process and would reach later tests if left armed. The block
    // above holds only EXPECTs, so a failed check still gets here.
    disarmWriteFailures();
    auto store = open();
    EXPECT_EQ(store->getInt("Para"), 60);
    EXPECT_EQ(store->find("Travel"), nullptr);
}

TEST(WriteFailuresTest, PlanIsWriteNumberAndOptionalCount) {
    const struct {
        const char* text = nullptr;
        // Empty means that the text must be refused. A lone "7" gets a count of 1; "3:20" covers
        // writes 3 to 22. Numbers below 1, a missing count after the colon and trailing letters
        // are refused, not read in part.
        std::optional<std::pair<std::int64_t, std::int64_t>> plan;
    } cases[] = {
        {"7", {{7, 1}}},       {"3:20", {{3, 20}}}, {"0", std::nullopt},
        {"-2", std::nullopt},  {"", std::nullopt},  {"5:", std::nullopt},
        {"5:0", std::nullopt}, {"x", std::nullopt}, {"4x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto plan = parseWriteFailures(c.text);
        // An ASSERT, because the comparisons below read c.plan whenever `plan` has a value; past
        // this line the two agree.
        ASSERT_EQ(plan.has_value(), c.plan.has_value()) << c.text;
        if (plan) {
            EXPECT_EQ(plan->first, c.plan->first) << c.text;
            EXPECT_EQ(plan->count, c.plan->second) << c.text;
        }
    }
}

// A disk with no room at start (a file-size limit of nothing, in a child): the saved game is reported
// unread, nothing of a new game is offered in its place, and the file keeps every value.
TEST_F(SqlitePreferenceStoreTest, SavedGameThatCannotBeOpenedIsReportedAndLeftAsItIs) {
    saveGame(file);
    const std::string before = readBytes(file);
    test::ChildProcess child([&](int pipe) {
        log.setEcho(false);
        // With the signal ignored, a write past the limit fails with EFBIG, whose system text is
        // the "File too large" expected below.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{};
        // Fetches the hard limit first, so that only the soft one becomes 0. At 0 not even the
        // first byte of a new file can be written.
        getrlimit(RLIMIT_FSIZE, &none);
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        auto store = open();
        std::string report;
        if (!store->savedGameUnread())
            report += "not reported unread\n";
        if (store->keepsWrites() || store->savingProblem().empty())
            report += "writes claimed to be kept\n";
        if (!store->entries().empty())
            report += "values shown that are not the file's\n";
        if (!log.contains("the saved game in '" + file.string() + "' cannot be opened"))
            report += "no error line\n";
        // SQLite's own words and the system's, never "not an error".
        if (!log.contains("(disk I/O error (File too large))"))
            report += "the reason is not SQLite's: " + store->savingProblem() + "\n";
        test::send(pipe, report);
    });
    EXPECT_EQ(child.readAll(), "");
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Compared byte for byte, so even a changed header field would show. The limit was the child's
    // alone, which is why the parent can open the same file normally below.
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(movedAside(dir.path()).empty()) << "a file that is not damaged is not moved aside";
    auto store = open();
    EXPECT_FALSE(store->savedGameUnread());
    EXPECT_EQ(store->getInt("Para"), 100);
}

// A full disk while a new store is made is told in SQLite's own words, whichever of its writes it hits.
TEST_F(SqlitePreferenceStoreTest, AFullDiskWhileTheStoreIsMadeIsToldInSqlitesWords) {
    log.setEcho(false);
    int refused = 0;
    // Each round lets one more write through before the disk is full: round 3 passes writes 1 and
    // 2 and refuses from 3 on. So the failure lands on a different step of making the store each
    // time.
    for (std::int64_t first = 1; first <= 8; ++first) {
        SCOPED_TRACE(first);
        log.clear();
        // The count of 1000 keeps the disk full for whatever the store tries after its first
        // refusal, instead of failing one write and then recovering.
        ASSERT_TRUE(armWriteFailures({first, 1000}));
        // A folder per round, so that every round makes a new store and does not reopen what the
        // last one left.
        auto store = SqlitePreferenceStore::open(dir / std::to_string(first) / "prefs.db", log);
        disarmWriteFailures();
        if (store->keepsWrites())
            continue; // making the store took fewer writes than that
        // Counted so that the test cannot pass with every round skipped by the `continue` above.
        ++refused;
        const std::string reason = store->savingProblem();
        EXPECT_NE(reason.find("database or disk is full"), std::string::npos) << reason;
        EXPECT_FALSE(log.contains("not an error"));
    }
    EXPECT_GT(refused, 0) << "the layer refused none of the writes that make the store";
}

// A saved game the player may not read (mode 000, or another user's) is no damaged one: it is reported
// unread and left as it is, and no new game is started over it. Root reads any file whatever its mode,
// so the child drops to the user "nobody" first when the tests run as root.
TEST_F(SqlitePreferenceStoreTest, ASavedGameThePlayerMayNotReadIsLeftAsItIs) {
    saveGame(file);
    const std::string before = readBytes(file);
    // Opens the folder to everyone, since mkdtemp creates it for its owner alone. Otherwise the
    // child, as another user, would be stopped at the folder and not by the file's mode.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);
    test::ChildProcess child([&](int pipe) {
        log.setEcho(false);
        // The group goes first: once the user id is no longer root's, changing the group would be
        // refused. A failure leaves with status 4, which the parent's exit check catches.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(4);
        auto store = open();
        std::string report;
        if (!store->savedGameUnread())
            report += "not reported unread\n";
        if (!store->entries().empty())
            report += "values shown that are not the file's\n";
        if (!log.contains("cannot be opened (unable to open database file (Permission denied))"))
            report += "no error line with the reason\n";
        test::send(pipe, report);
    });
    EXPECT_EQ(child.readAll(), "");
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(movedAside(dir.path()).empty()) << "an unreadable file is not moved aside";
    // Gives the owner access again, because a parent that is not root could not read the file for
    // the comparison either.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(file), before);
}

// The prefs commands open the store to report on a damaged file, never to replace it.
TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsOnlyReportedWhenAskedTo) {
    writeBytes(file, "Bu bir kayıt dosyası değil.\n");
    // With Report the store leaves the file in place and counts it as unread; the fixture's open()
    // passes no such choice and gets the moving aside.
    auto store = SqlitePreferenceStore::open(file, log, SqlitePreferenceStore::OnDamage::Report);
    EXPECT_TRUE(store->savedGameUnread());
    EXPECT_NE(store->savingProblem().find("damaged"), std::string::npos) << store->savingProblem();
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_EQ(readBytes(file), "Bu bir kayıt dosyası değil.\n");

    store = open();
    // An ASSERT, since the next line calls front() on the same listing.
    ASSERT_EQ(movedAside(dir.path()).size(), 1u) << "the game itself moves it aside";
    EXPECT_EQ(store->movedAsideTo(), movedAside(dir.path()).front());
    EXPECT_FALSE(store->savedGameUnread());
}

// After a checkpoint the database file alone is the whole saved game: a copy of it without its -wal
// (or the file with the -wal deleted) holds every value.
TEST_F(SqlitePreferenceStoreTest, AfterACheckpointTheFileAloneHoldsEverything) {
    auto store = open();
    store->setInt("Para", 2500);
    store->transaction([&] {
        store->setString("Otobus", "Travel");
        store->setInt("Travel", 1);
    });
    // The store stays open while the file is copied, so the values must have reached the main file
    // through this call and not through the tidying SQLite does when the last connection closes.
    ASSERT_TRUE(store->checkpoint());
    const fs::path copy = dir / "kopya" / "prefs.db";
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    auto copied = SqlitePreferenceStore::open(copy, log);
    EXPECT_EQ(copied->entries(),
              (std::vector<PreferenceEntry>{{"Otobus", "Travel"}, {"Para", 2500}, {"Travel", 1}}));
    EXPECT_TRUE(problems(log).empty());
}

// Another process holding the write lock for a moment (the prefs command, a hand edit) is waited for.
TEST_F(SqlitePreferenceStoreTest, AWriteWaitsOutAnotherProcessHoldingTheLockBriefly) {
    saveGame(file);
    auto store = open();
    // The child opens a connection of its own, because an SQLite connection must not be carried
    // across a fork.
    test::ChildProcess holder([&](int pipe) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(4);
        test::send(pipe, "x");
        ::usleep(1'000'000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    // The byte is sent only once the lock is held, so the write below is certain to meet it. It
    // then has to wait for up to the second that the holder sleeps.
    ASSERT_EQ(holder.readByte(), 'x');
    store->setInt("Para", 7);
    EXPECT_TRUE(store->keepsWrites()) << store->savingProblem();
    EXPECT_TRUE(problems(log).empty()) << problems(log).front().message;
    holder.wait();
    // Read through a second connection, so the 7 comes from the database and not from the first
    // store's memory.
    EXPECT_EQ(open()->getInt("Para"), 7);
}

} // namespace
} // namespace engine
