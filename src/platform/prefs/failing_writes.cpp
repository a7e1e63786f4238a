/*
 * Wraps SQLite's default file layer in one that passes calls on but counts the writes and answers
 * a chosen run of them with SQLITE_FULL. Arming registers the wrapper as the default, so a
 * database opened afterwards gets its file handles from xOpen, and SQLite reaches those files
 * through kMethods. One static Layer holds the plan and both counters, so the count runs across
 * every file opened through it, not per file. Arming has to come before the open, because a
 * connection keeps the layer it was opened with.
 */
#include "platform/prefs/failing_writes.h"

#include <sqlite3.h>

#include <charconv>

namespace engine {

namespace {

// SQLite's file layers are process-wide by SQLite's own design, so the layer and its count are too; only
// tests and the write-failure sweep arm it.
struct Layer {
    // SQLite keeps this struct's address while it is registered, so it must not move or die; the
    // static instance in layer() ensures that.
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    WriteFailures plan;
    std::int64_t writes = 0;
    std::int64_t refused = 0;
    bool registered = false;
};

Layer& layer() {
    static Layer instance;
    return instance;
}

/// Our file handle, followed in the same allocation by the real layer's handle.
struct File {
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, and the casts in
    // real() and xOpen need both structs to begin at the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    Layer& l = layer();
    // Refused writes advance the number too, so the run ends by itself. With first = 3 and count =
    // 2, writes 3 and 4 are refused and write 5 reaches the disk, even if it is a retry of write
    // 4.
    const std::int64_t n = ++l.writes;
    if (n >= l.plan.first && n < l.plan.first + l.plan.count) {
        ++l.refused;
        // Returning before the real layer is called means no byte of a refused write reaches the
        // file.
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
// Truncating, syncing and locking are neither counted nor refused; a plan's numbers refer to
// xWrite calls alone.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The index of the write-ahead log is changed through this mapped memory, not through xWrite, so
// those changes do not move the count.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* data) {
    return real(f)->pMethods->xUnfetch(real(f), offset, data);
}

// Version 2: the shared-memory calls of the write-ahead log, without memory-mapped reads, so that every
// page SQLite reads comes through xRead and nothing bypasses the layer.
const sqlite3_io_methods kMethods = {
    2,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* realVfs = static_cast<Layer*>(vfs->pAppData)->real;
    File* file = reinterpret_cast<File*>(f);
    // The room behind our struct exists because arming sets szOsFile to the sum of both handle
    // sizes.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first so that a real open that fails without touching the handle leaves null here,
    // which the choice of our own methods below depends on.
    file->real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed; the real layer decides.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xDelete(r, name, syncDir);
}
int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xAccess(r, name, flags, out);
}
int xFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xFullPathname(r, name, size, out);
}
int xRandomness(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xRandomness(r, size, out);
}
int xSleep(sqlite3_vfs* vfs, int microseconds) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xSleep(r, microseconds);
}
int xCurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xCurrentTime(r, out);
}
int xGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    // A layer may leave this entry null; 0 then reports no system error.
    return r->xGetLastError ? r->xGetLastError(r, size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* r = static_cast<Layer*>(vfs->pAppData)->real;
    return r->xCurrentTimeInt64(r, out);
}

// The whole text must be one number: "3x" fails on the leftover character, an empty text or a
// number too large for 64 bits on the conversion error, and "0" on the lower bound.
std::optional<std::int64_t> positive(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WriteFailures> parseWriteFailures(std::string_view text) {
    const auto colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text. "5" becomes {5, 1}, "5:3"
    // becomes {5, 3}, while "5:" and "5:3:1" fail on their second part.
    const auto first = positive(text.substr(0, colon));
    if (!first)
        return std::nullopt;
    if (colon == std::string_view::npos)
        return WriteFailures{*first, 1};
    const auto count = positive(text.substr(colon + 1));
    if (!count)
        return std::nullopt;
    return WriteFailures{*first, *count};
}

bool armWriteFailures(WriteFailures plan) {
    Layer& l = layer();
    if (!l.registered) {
        sqlite3_initialize();
        // Looked up before our layer is registered; afterwards the default would be the wrapper
        // itself, and its calls would forward to themselves without end.
        l.real = sqlite3_vfs_find(nullptr);
        // Version 2 is the first with xCurrentTimeInt64, which the wrapper offers and forwards
        // without a null check.
        if (!l.real || l.real->iVersion < 2)
            return false;
        l.vfs.iVersion = 2;
        l.vfs.szOsFile = int(sizeof(File)) + l.real->szOsFile;
        l.vfs.mxPathname = l.real->mxPathname;
        l.vfs.zName = "sefer-failing-writes";
        l.vfs.pAppData = &l;
        l.vfs.xOpen = xOpen;
        l.vfs.xDelete = xDelete;
        l.vfs.xAccess = xAccess;
        l.vfs.xFullPathname = xFullPathname;
        l.vfs.xRandomness = xRandomness;
        l.vfs.xSleep = xSleep;
        l.vfs.xCurrentTime = xCurrentTime;
        l.vfs.xGetLastError = xGetLastError;
        l.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 1 makes this layer the default, so databases opened without naming a layer use it.
        if (sqlite3_vfs_register(&l.vfs, 1) != SQLITE_OK)
            return false;
        l.registered = true;
    }
    // Reached on the first arming and on later ones, so a new plan also applies at once to
    // databases already open through the layer. A failed registration returns earlier and leaves
    // plan and counters alone.
    l.plan = plan;
    l.writes = 0;
    l.refused = 0;
    return true;
}

// Databases opened while armed keep their handles, so their writes are still counted and checked
// against the plan. The counters are not reset and can be read after disarming.
void disarmWriteFailures() {
    Layer& l = layer();
    if (!l.registered)
        return;
    sqlite3_vfs_unregister(&l.vfs);
    // Registering the real layer again with 1 explicitly restores it as the default.
    sqlite3_vfs_register(l.real, 1);
    l.registered = false;
}

std::int64_t writesSinceArmed() {
    return layer().writes;
}

std::int64_t writesRefused() {
    return layer().refused;
}

} // namespace engine
