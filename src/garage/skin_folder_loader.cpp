#include "garage/skin_folder_loader.h"

#include "garage/livery_cache.h"
#include "garage/livery_name.h"
#include "garage/placeholder_texture.h"
#include "garage/skin_folders.h"
#include "platform/app/file_below.h"
#include "platform/core/cpu_cores.h"
#include "platform/core/log.h"
#include "platform/media/image_decoder.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sefer {
namespace {

constexpr std::size_t kOthers = kCoachModelCount; ///< folder index of "Others"

struct Job {
    std::size_t folder;               ///< index into coachModels(), or kOthers
    std::string path;                 ///< the file as read: data directory + skinPath
    std::string skinPath;             ///< "/Skins/<folder>/<file>": what the name and signboard rules read
    std::string dataDir;              ///< where the skin folders are
    std::vector<std::string> folders; ///< {"Skins", "<folder>"}
    std::string name;                 ///< the file's name in its folder
};

struct Outcome {
    std::shared_ptr<engine::Texture> texture;
    std::string error;      ///< why the file gave a placeholder; empty when it decoded
    std::string cacheError; ///< why its cache entry could not be written; empty when it was (or needn't be)
    int fileWidth = 0;      ///< the picture's size in its file, when it decoded
    int fileHeight = 0;
    bool cached = false;  ///< taken from the cache
    bool inCache = false; ///< the cache holds its entry after this load
};

/// A livery file's bytes and what identifies them, read through one descriptor so that the size, the
/// time and the bytes belong together.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    LiverySource source;
    std::string error; ///< set when the file could not be read
};

FileBytes readLivery(const Job& job) {
    FileBytes out;
    const std::string& path = job.path;
    // No link below the data directory is followed: a livery is a file of the skin folders themselves.
    std::string openError;
    const int fd = engine::openFileBelow(job.dataDir, job.folders, job.name, openError);
    if (fd < 0) {
        out.error = "cannot open the file: " + openError;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.error = "not a readable file";
        return out;
    }
    if (std::uint64_t(st.st_size) > engine::kMaxImageInputBytes) {
        ::close(fd);
        out.error = "input too large: " + std::to_string(st.st_size) + " bytes (at most 64 MiB)";
        return out;
    }
    out.bytes.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    // A file that grew after the size was taken could be over the limit; it is not read further.
    std::uint8_t extra = 0;
    const bool grew = got == out.bytes.size() && ::read(fd, &extra, 1) > 0;
    ::close(fd);
    out.bytes.resize(got);
    if (grew) {
        out.error = "the file changed while it was read";
        return out;
    }
    out.source = {path, std::uint64_t(got), std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                  contentHash(out.bytes)};
    return out;
}

/// The regular files of one folder, by file name. A missing folder, or a file where the folder should
/// be, gives none; sub-folders, sockets and pipes are skipped (reading a pipe would never end), and so
/// are symbolic links, in the folder or in its place: what they point at is outside the skin folders.
std::vector<std::string> listFolder(const std::string& dirPath, const std::vector<std::string>& folders,
                                    const std::string& shown, engine::Log& log) {
    engine::FolderFiles listing = engine::listFilesBelow(dirPath, folders);
    if (!listing.error.empty() && listing.error.find("is not a folder") == std::string::npos)
        log.warning("SKINS", "cannot list " + shown + ": " + listing.error);
    for (const std::string& link : listing.links)
        log.warning("SKINS", shown + link + " is a symbolic link, which is not followed: it is no livery");
    return std::move(listing.files);
}

std::vector<Job> listJobs(const std::string& dirPath, engine::Log& log) {
    std::vector<Job> jobs;
    for (std::size_t f = 0; f <= kOthers; ++f) {
        const std::string folder(f < kOthers ? coachModels()[f].skinFolder : skins::Others);
        const std::string path = dirPath + folder;
        const std::vector<std::string> parts = skins::folderParts(folder);
        for (const std::string& name : listFolder(dirPath, parts, path, log))
            jobs.push_back({f, path + name, folder + name, dirPath, parts, name});
    }
    return jobs;
}

/// Read, then take from the cache or decode and compress (and fill the cache): the part that runs on
/// the workers. Touches nothing shared but the cache's own files.
Outcome loadFile(const Job& job, const LiveryCache& cache) {
    Outcome out;
    FileBytes file = readLivery(job);
    if (file.error.empty()) {
        if (std::optional<CachedLivery> hit = cache.find(file.source)) {
            out.texture = std::move(hit->texture);
            out.fileWidth = hit->fileWidth;
            out.fileHeight = hit->fileHeight;
            out.cached = out.inCache = true;
        } else {
            engine::DecodeResult decoded = engine::decodeImage(file.bytes, nullptr, {kMaxLiverySide});
            file.bytes = {};
            if (decoded.ok()) {
                out.fileWidth = decoded.fileWidth;
                out.fileHeight = decoded.fileHeight;
                out.texture = engine::Texture::fromImage(std::move(*decoded.image));
            } else {
                out.error = decoded.error;
            }
        }
    } else {
        out.error = file.error;
    }
    if (!out.texture)
        out.texture = makePlaceholderTexture();
    out.texture->setMipmaps(false);
    if (job.folder < kOthers)
        out.texture->name = liveryNameOf(job.skinPath).value_or(std::string());
    if (!out.cached) {
        out.texture->compress();
        // Only what decoded goes in: a placeholder is made again for nothing.
        if (out.error.empty() && cache.enabled())
            out.inCache =
                cache.store(file.source, {out.fileWidth, out.fileHeight, out.texture}, out.cacheError);
    }
    return out;
}

std::vector<Outcome> loadAll(const std::vector<Job>& jobs, unsigned threads, const LiveryCache& cache,
                             SkinLoadProgress* progress) {
    std::vector<Outcome> outcomes(jobs.size());
    if (threads == 0)
        threads = engine::usableCores();
    threads = unsigned(std::min<std::size_t>(threads, jobs.size()));
    std::atomic<std::size_t> next{0};
    // Each worker takes the next unloaded file; every outcome goes to its own slot, so the order of the
    // listing survives whatever order the files finish in.
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
            outcomes[i] = loadFile(jobs[i], cache);
            if (progress)
                progress->done.fetch_add(1);
        }
    };
    if (threads <= 1) {
        work();
        return outcomes;
    }
    std::vector<std::jthread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    pool.clear();
    return outcomes;
}

/// The cache's place: its root, where a link the player chose is followed, and the folders below it,
/// where none is. A cache inside the data directory (the default with --data-dir) has the data
/// directory as its root. None (with the reason logged) when it would lie inside the skin folders.
LiveryCache openCache(const std::filesystem::path& cacheDir, const std::string& dirPath, engine::Log& log) {
    auto none = [] { return LiveryCache({}, {}, kMaxLiverySide); };
    if (cacheDir.empty())
        return none();
    std::error_code error;
    const std::filesystem::path data = std::filesystem::absolute(dirPath, error).lexically_normal();
    const std::filesystem::path cache = std::filesystem::absolute(cacheDir, error).lexically_normal();
    auto insideSkins = [&] {
        log.warning("SKINS", "the cache directory " + cacheDir.string() +
                                 " lies inside the skin folders; liveries are loaded without a cache");
        return none();
    };
    const std::filesystem::path relative = cache.lexically_relative(data);
    if (!relative.empty() && *relative.begin() != "..") {
        std::vector<std::string> folders;
        for (const auto& part : relative)
            if (part != "." && !part.empty())
                folders.push_back(part.string());
        if (!folders.empty() && folders.front() == "Skins")
            return insideSkins();
        folders.emplace_back("liveries");
        return LiveryCache(data, std::move(folders), kMaxLiverySide);
    }
    // Outside the data directory the cache may be reached through links; it must still not end up in
    // the skin folders that way.
    std::error_code folderError, skinsError;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(cache, folderError);
    const std::filesystem::path skinsRoot = std::filesystem::weakly_canonical(data / "Skins", skinsError);
    if (folderError || skinsError) {
        log.warning("SKINS", "the cache directory " + cacheDir.string() +
                                 " cannot be resolved; liveries are loaded without a cache");
        return none();
    }
    const auto [end, _] = std::mismatch(skinsRoot.begin(), skinsRoot.end(), resolved.begin(), resolved.end());
    if (end == skinsRoot.end())
        return insideSkins();
    return LiveryCache(cache, {"liveries"}, kMaxLiverySide);
}

} // namespace

SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log, unsigned threads) {
    return loadSkinFolders(dirPath, log, SkinLoadOptions{threads, {}, nullptr});
}

SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log,
                                   const SkinLoadOptions& options) {
    const std::vector<Job> jobs = listJobs(dirPath, log);
    if (options.progress)
        options.progress->total = jobs.size();
    const LiveryCache cache = openCache(options.cacheDir, dirPath, log);
    std::vector<Outcome> outcomes = loadAll(jobs, options.threads, cache, options.progress);

    SkinFolderContents contents;
    std::vector<std::string> cachedPaths;
    bool reportedCacheError = false;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        Outcome& out = outcomes[i];
        if (out.cached)
            ++contents.cacheHits;
        if (out.inCache)
            cachedPaths.push_back(job.path);
        if (!out.cacheError.empty() && !reportedCacheError) {
            reportedCacheError = true;
            log.warning("SKINS", "the livery cache is not kept (" + out.cacheError +
                                     "); liveries load without it, only more slowly");
        }
        if (out.error.empty() && out.texture->width() < out.fileWidth)
            log.info("SKINS", job.path + " is " + std::to_string(out.fileWidth) + " x " +
                                  std::to_string(out.fileHeight) +
                                  ", larger than the coaches show: scaled to " +
                                  std::to_string(out.texture->width()) + " x " +
                                  std::to_string(out.texture->height()));
        if (!out.error.empty()) {
            ++contents.placeholders;
            log.warning("SKINS", job.path + " is not a picture the game can read (" + out.error +
                                     "): it is shown as a placeholder");
        }
        if (job.folder < kOthers) {
            if (!liveryNameOf(job.skinPath))
                log.warning("SKINS", job.path + " has no '-' in its path: its livery has no name");
            contents.models[job.folder].push_back(std::move(out.texture));
            continue;
        }
        if (job.skinPath.find(skins::kFirmalarUzun) != std::string::npos)
            contents.firmalarUzun = out.texture;
        if (job.skinPath.find(skins::kFirmalarKisa) != std::string::npos)
            contents.firmalarKisa = out.texture;
    }
    cache.prune(cachedPaths);
    outcomes.clear();
    // The workers' decode buffers were freed in the middle of their heaps, between textures that stay;
    // hand those pages back so that what the library holds is what it shows.
    ::malloc_trim(0);
    return contents;
}

} // namespace sefer
