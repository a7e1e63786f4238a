#include "garage/skin_folder_loader.h"

#include "garage/livery_name.h"
#include "garage/placeholder_texture.h"
#include "garage/skin_folders.h"
#include "platform/core/log.h"
#include "platform/media/image_decoder.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace sefer {
namespace {

constexpr std::size_t kOthers = kCoachModelCount; ///< folder index of "Others"

struct Job {
    std::size_t folder;   ///< index into coachModels(), or kOthers
    std::string path;     ///< the file as read: data directory + skinPath
    std::string skinPath; ///< "/Skins/<folder>/<file>": what the name and signboard rules read
};

struct Outcome {
    std::shared_ptr<engine::Texture> texture;
    std::string error; ///< why the file gave a placeholder; empty when it decoded
};

/// The regular files of one folder, by file name. A missing folder, or a file where the folder should
/// be, gives none; sub-folders, sockets and pipes are skipped (reading a pipe would never end).
std::vector<std::string> listFolder(const std::string& folder, engine::Log& log) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return names;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        log.warning("SKINS", "cannot list " + folder + ": " + ec.message());
        return names;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    if (ec)
        log.warning("SKINS", "listing " + folder + " stopped early: " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Job> listJobs(const std::string& dirPath, engine::Log& log) {
    std::vector<Job> jobs;
    for (std::size_t f = 0; f <= kOthers; ++f) {
        const std::string folder(f < kOthers ? coachModels()[f].skinFolder : skins::Others);
        for (const std::string& name : listFolder(dirPath + folder, log))
            jobs.push_back({f, dirPath + folder + name, folder + name});
    }
    return jobs;
}

/// Read, decode, compress: the part that runs on the workers. Touches nothing shared.
Outcome loadFile(const Job& job) {
    Outcome out;
    engine::DecodeResult decoded = engine::decodeImageFile(job.path);
    if (decoded.ok()) {
        out.texture = engine::Texture::fromImage(std::move(*decoded.image));
    } else {
        out.error = decoded.error;
        out.texture = makePlaceholderTexture();
    }
    out.texture->setMipmaps(false);
    if (job.folder < kOthers)
        out.texture->name = liveryNameOf(job.skinPath).value_or(std::string());
    out.texture->compress(true);
    return out;
}

std::vector<Outcome> loadAll(const std::vector<Job>& jobs, unsigned threads) {
    std::vector<Outcome> outcomes(jobs.size());
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, jobs.size()));
    std::atomic<std::size_t> next{0};
    // Each worker takes the next unloaded file; every outcome goes to its own slot, so the order of the
    // listing survives whatever order the files finish in.
    auto work = [&] {
        for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1))
            outcomes[i] = loadFile(jobs[i]);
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

} // namespace

SkinFolderContents loadSkinFolders(const std::string& dirPath, engine::Log& log, unsigned threads) {
    const std::vector<Job> jobs = listJobs(dirPath, log);
    std::vector<Outcome> outcomes = loadAll(jobs, threads);

    SkinFolderContents contents;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        Outcome& out = outcomes[i];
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
    return contents;
}

} // namespace sefer
