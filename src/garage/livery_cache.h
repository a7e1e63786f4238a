#pragma once
// The compressed-livery cache: the BC1 result of each livery file, kept in a folder of the cache
// directory so that later starts skip decoding and compressing. An entry is used only when everything
// about its source still matches (path, size, modification time, a hash of the bytes) and the entry
// itself is whole; anything else is a miss, and the entry is written again. Entries of files that are no
// longer in the skin folders are removed after each load, so the cache never holds a livery the folders
// do not. Lookups and stores are safe from the loader's workers at once; prune() runs alone.

#include "garage/content_hash.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

namespace sefer {

/// What identifies the bytes of one livery file as it was read.
struct LiverySource {
    std::string path;         ///< as the loader read it
    std::uint64_t size = 0;   ///< bytes
    std::int64_t mtimeNs = 0; ///< modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;   ///< contentHash() of the bytes
};

/// One cached livery: the picture's size in its file and the BC1 texture made from it.
struct CachedLivery {
    int fileWidth = 0;
    int fileHeight = 0;
    std::shared_ptr<engine::Texture> texture;
};

class LiveryCache {
public:
    /// Entries live in root/folders[0]/…/folders[n-1] (made on the first store); no symbolic link below
    /// `root` is followed to read, write or remove one. No folders is no cache: every lookup misses and
    /// nothing is written. `maxSide` is the loader's size limit, part of every key.
    LiveryCache(std::filesystem::path root, std::vector<std::string> folders, int maxSide);

    bool enabled() const { return !m_folders.empty(); }

    /// The entry for `source`, or nothing when there is none or it does not match in every respect.
    std::optional<CachedLivery> find(const LiverySource& source) const;
    /// Writes the entry for `source` (to a temporary file renamed into place). False when it could not
    /// be written; `error` then says why.
    bool store(const LiverySource& source, const CachedLivery& livery, std::string& error) const;
    /// Removes every file of the folder that is not the entry of one of `keptPaths`.
    void prune(const std::vector<std::string>& keptPaths) const;

    /// The entry's file name for a livery path.
    static std::string entryName(const std::string& path);

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_folders;
    int m_maxSide;
};

} // namespace sefer
