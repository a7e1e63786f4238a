#pragma once
// Reads every livery file of the skin folders into compressed textures: the whole of the library's load
// except storing the result. Files are listed first, in file-name order, one folder after another; then
// a pool of worker threads (one per core the process may use) reads, decodes and compresses them side by
// side, or takes the compressed result from the livery cache when the file has not changed; then the
// results are put together in listing order, so the outcome is exactly that of loading the files one by
// one. A livery larger than kMaxLiverySide on a side is scaled down to it. Called by the skin library
// component, on the main thread or on a loading thread of its own; it touches nothing shared but the
// progress counters.

#include "garage/skin_library.h"
#include "state/coach_models.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Log;
class Texture;
} // namespace engine

namespace sefer {

struct SkinFolderContents {
    /// Liveries of the model folders, in the order of coachModels().
    std::array<SkinLibrary::Skins, kCoachModelCount> models;
    /// The last file listed in "Others" whose skin path holds "FirmalarUzun" / "FirmalarKisa"; null if
    /// none.
    std::shared_ptr<engine::Texture> firmalarUzun;
    std::shared_ptr<engine::Texture> firmalarKisa;
    std::size_t placeholders = 0; ///< files that could not be read as pictures
    std::size_t cacheHits = 0;    ///< liveries taken from the cache, not decoded
};

/// The longest side a livery keeps: the coach bodies draw their livery no larger, so the pixels beyond it
/// would cost memory and never show.
inline constexpr int kMaxLiverySide = 2048;

/// Files listed and files finished; written by the load, readable from any thread meanwhile.
struct SkinLoadProgress {
    std::atomic<std::size_t> total{0};
    std::atomic<std::size_t> done{0};
};

struct SkinLoadOptions {
    unsigned threads = 0; ///< workers; 0: one per core the process may run on, 1: the calling thread
    /// The game's cache directory; the compressed liveries are kept in its "liveries" folder. Empty: no
    /// cache. A cache inside the skin folders is refused, so it is never read as a livery.
    std::filesystem::path cacheDir;
    SkinLoadProgress* progress = nullptr; ///< optional
};

/// Loads the folders under `dirPath` (the persistent data directory, as a string with no trailing '/').
/// A file that does not decode (or is over the decoder's limits, refused before reading it) still gives
/// its entry, with the placeholder checker, and a warning naming the file. A cache that cannot be read
/// or written only costs time: the load succeeds without it (with one warning).
SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log,
                                   const SkinLoadOptions& options);
/// The same without a cache. `threads` 0 means one worker per usable core; 1 loads on the calling thread.
SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log, unsigned threads = 0);

} // namespace sefer
