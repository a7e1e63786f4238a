#include "garage/livery_cache.h"

#include "platform/media/block_compression.h"
#include "platform/render/texture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace sefer {
namespace {

constexpr char kMagic[8] = {'S', 'E', 'F', 'E', 'R', 'B', 'C', '1'};
constexpr std::uint32_t kFormat = 1;
constexpr const char* kSuffix = ".bc1";
constexpr std::uint32_t kMaxPath = 4096;

/// The fixed part of an entry, followed by the path's bytes and then the BC1 blocks.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t maxSide;
    std::uint64_t sourceSize;
    std::int64_t sourceMtimeNs;
    std::uint64_t sourceHash;
    std::uint32_t fileWidth, fileHeight; ///< the picture in its file
    std::uint32_t width, height;         ///< the texture
    std::uint32_t pathLength;
    std::uint32_t reserved;
    std::uint64_t payloadHash;
};
static_assert(sizeof(Header) == 72);

} // namespace

LiveryCache::LiveryCache(std::filesystem::path folder, int maxSide)
    : m_folder(std::move(folder)), m_maxSide(maxSide) {}

std::string LiveryCache::entryName(const std::string& path) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size());
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(contentHash(bytes)));
    return std::string(name) + kSuffix;
}

std::optional<CachedLivery> LiveryCache::find(const LiverySource& source) const {
    if (!enabled())
        return std::nullopt;
    std::ifstream in(m_folder / entryName(source.path), std::ios::binary);
    if (!in)
        return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h))
        return std::nullopt;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat ||
        h.maxSide != std::uint32_t(m_maxSide) || h.sourceSize != source.size ||
        h.sourceMtimeNs != source.mtimeNs || h.sourceHash != source.hash ||
        h.pathLength != source.path.size() || h.pathLength > kMaxPath)
        return std::nullopt;
    std::string path(h.pathLength, '\0');
    if (!in.read(path.data(), std::streamsize(path.size())) || path != source.path)
        return std::nullopt;
    if (h.width < 1 || h.height < 1 || h.width > std::uint32_t(engine::Texture::kMaxSize) ||
        h.height > std::uint32_t(engine::Texture::kMaxSize) || h.fileWidth < h.width ||
        h.fileHeight < h.height)
        return std::nullopt;
    std::vector<std::uint8_t> blocks(engine::bc1Size(int(h.width), int(h.height)));
    if (!in.read(reinterpret_cast<char*>(blocks.data()), std::streamsize(blocks.size())))
        return std::nullopt;
    // Nothing may follow the blocks: a longer file is not one this game wrote.
    if (in.peek() != std::ifstream::traits_type::eof() || contentHash(blocks) != h.payloadHash)
        return std::nullopt;
    auto texture = engine::Texture::fromBc1(int(h.width), int(h.height), std::move(blocks));
    if (!texture)
        return std::nullopt;
    return CachedLivery{int(h.fileWidth), int(h.fileHeight), std::move(texture)};
}

bool LiveryCache::store(const LiverySource& source, const CachedLivery& livery, std::string& error) const {
    if (!enabled() || !livery.texture || !livery.texture->isCompressed() || source.path.size() > kMaxPath)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec) {
        error = "cannot create " + m_folder.string() + ": " + ec.message();
        return false;
    }
    const std::vector<std::uint8_t>& blocks = livery.texture->compressedBlocks();
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.maxSide = std::uint32_t(m_maxSide);
    h.sourceSize = source.size;
    h.sourceMtimeNs = source.mtimeNs;
    h.sourceHash = source.hash;
    h.fileWidth = std::uint32_t(livery.fileWidth);
    h.fileHeight = std::uint32_t(livery.fileHeight);
    h.width = std::uint32_t(livery.texture->width());
    h.height = std::uint32_t(livery.texture->height());
    h.pathLength = std::uint32_t(source.path.size());
    h.payloadHash = contentHash(blocks);

    // Written beside its final name and renamed over it, so a crash or a full disk never leaves a
    // half-written entry under that name (and a reader never sees one).
    const std::filesystem::path target = m_folder / entryName(source.path);
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write in " + m_folder.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    auto write = [&](const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        while (ok && size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = false;
                error = std::string("cannot write a cache entry: ") + std::strerror(errno);
                break;
            }
            p += n;
            size -= std::size_t(n);
        }
    };
    write(&h, sizeof h);
    write(source.path.data(), source.path.size());
    write(blocks.data(), blocks.size());
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::string("cannot write a cache entry: ") + std::strerror(errno);
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = std::string("cannot put a cache entry in place: ") + std::strerror(errno);
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

void LiveryCache::prune(const std::vector<std::string>& keptPaths) const {
    if (!enabled())
        return;
    std::unordered_set<std::string> kept;
    for (const std::string& path : keptPaths)
        kept.insert(entryName(path));
    std::error_code ec;
    std::filesystem::directory_iterator it(m_folder, ec);
    if (ec)
        return;
    std::vector<std::filesystem::path> stale;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::error_code typeError;
        if (!it->is_directory(typeError) && !kept.contains(it->path().filename().string()))
            stale.push_back(it->path());
    }
    for (const auto& path : stale)
        std::filesystem::remove(path, ec);
}

} // namespace sefer
