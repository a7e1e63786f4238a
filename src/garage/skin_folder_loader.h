#pragma once
// Reads every livery file of the skin folders into compressed textures: the whole of the library's load
// except storing the result. Files are listed first, in file-name order, one folder after another; then
// a pool of worker threads reads, decodes and compresses them side by side; then the results are put
// together in listing order, so the outcome is exactly that of loading the files one by one. Called by
// the skin library component on the main thread, which waits for it.

#include "garage/skin_library.h"
#include "state/coach_models.h"

#include <array>
#include <cstddef>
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
};

/// Loads the folders under `dirPath` (the persistent data directory, as a string with no trailing '/').
/// A file that does not decode (or is over the decoder's limits, refused before reading it) still gives
/// its entry, with the placeholder checker, and a warning naming the file. `threads` 0 means one worker
/// per core; 1 loads on the calling thread.
SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log, unsigned threads = 0);

} // namespace sefer
