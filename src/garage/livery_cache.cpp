#include "garage/livery_cache.h"

#include "platform/app/file_below.h"
#include "platform/media/block_compression.h"
#include "platform/render/texture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sefer {
namespace {

constexpr char kMagic[8] = {'S', 'E', 'F', 'E', 'R', 'B', 'C', '1'};
// Raised whenever the blocks a livery is compressed into change (another encoder, another setting), so
// that an entry always holds exactly what a fresh load would make: 2 is the game's own range-fit encoder
// (1 was stb_dxt's high-quality mode).
constexpr std::uint32_t kFormat = 2;
constexpr const char* kSuffix = ".bc1";
constexpr std::uint32_t kMaxPath = 4096;

/// The fixed part of an entry, followed by the path's bytes and then the BC1 blocks.
struct Header {
    // The header is copied to and from disk as raw memory, so the order and width of the fields
    // are the file layout, in the machine's own byte order. A change here needs a new kFormat, so
    // that older entries are refused.
    char magic[8];
    std::uint32_t format;
    std::uint32_t maxSide;
    std::uint64_t sourceSize;
    std::int64_t sourceMtimeNs;
    std::uint64_t sourceHash;
    std::uint32_t fileWidth, fileHeight; ///< the picture in its file
    std::uint32_t width, height;         ///< the texture
    std::uint32_t pathLength;
    // Fills bytes 60 to 63, so payloadHash starts at 64 on an 8-byte boundary with no hidden
    // padding before it.
    std::uint32_t reserved;
    std::uint64_t payloadHash;
};
static_assert(sizeof(Header) == 72);

} // namespace

LiveryCache::LiveryCache(std::filesystem::path root, std::vector<std::string> folders, int maxSide)
    : m_root(std::move(root)), m_folders(std::move(folders)), m_maxSide(maxSide) {}

std::string LiveryCache::entryName(const std::string& path) {
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size());
    // Sixteen hex digits and the closing zero. The name depends on the path alone, so a changed
    // picture replaces its old entry.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(contentHash(bytes)));
    return std::string(name) + kSuffix;
}

std::optional<CachedLivery> LiveryCache::find(const LiverySource& source) const {
    if (!enabled())
        return std::nullopt;
    std::string error;
    const int fd = engine::openFileBelow(m_root, m_folders, entryName(source.path), error);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    struct stat st {};
    const std::size_t expected = sizeof(Header) + source.path.size();
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) >= expected &&
        std::uint64_t(st.st_size) <=
            expected + engine::bc1Size(engine::Texture::kMaxSize, engine::Texture::kMaxSize)) {
        bytes.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (bytes.size() < sizeof(Header))
        return std::nullopt;
    Header h{};
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat ||
        h.maxSide != std::uint32_t(m_maxSide) || h.sourceSize != source.size ||
        h.sourceMtimeNs != source.mtimeNs || h.sourceHash != source.hash ||
        h.pathLength != source.path.size() || h.pathLength > kMaxPath)
        return std::nullopt;
    if (bytes.size() < sizeof h + h.pathLength ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + sizeof h, h.pathLength) != source.path)
        return std::nullopt;
    if (h.width < 1 || h.height < 1 || h.width > std::uint32_t(engine::Texture::kMaxSize) ||
        h.height > std::uint32_t(engine::Texture::kMaxSize) || h.fileWidth < h.width ||
        h.fileHeight < h.height)
        return std::nullopt;
    // Exactly the blocks follow: a shorter or longer file is not one this game wrote.
    const std::size_t blockBytes = engine::bc1Size(int(h.width), int(h.height));
    if (bytes.size() != sizeof h + h.pathLength + blockBytes)
        return std::nullopt;
    std::vector<std::uint8_t> blocks(bytes.end() - std::ptrdiff_t(blockBytes), bytes.end());
    if (contentHash(blocks) != h.payloadHash)
        return std::nullopt;
    auto texture = engine::Texture::fromBc1(int(h.width), int(h.height), std::move(blocks));
    if (!texture)
        return std::nullopt;
    return CachedLivery{int(h.fileWidth), int(h.fileHeight), std::move(texture)};
}

bool LiveryCache::store(const LiverySource& source, const CachedLivery& livery, std::string& error) const {
    if (!enabled() || !livery.texture || !livery.texture->isCompressed() || source.path.size() > kMaxPath)
        return false;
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

    std::vector<std::uint8_t> bytes(sizeof h + source.path.size() + blocks.size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, source.path.data(), source.path.size());
    if (!blocks.empty())
        std::memcpy(bytes.data() + sizeof h + source.path.size(), blocks.data(), blocks.size());
    // Written beside its final name and renamed over it, so a crash or a full disk never leaves a
    // half-written entry under that name (and a reader never sees one); a link in the cache's folders
    // stops the write instead of carrying it elsewhere.
    if (auto failure = engine::writeFileBelow(m_root, m_folders, entryName(source.path), bytes)) {
        error = std::move(*failure);
        return false;
    }
    return true;
}

void LiveryCache::prune(const std::vector<std::string>& keptPaths) const {
    if (!enabled())
        return;
    std::unordered_set<std::string> kept;
    for (const std::string& path : keptPaths)
        kept.insert(entryName(path));
    const engine::FolderFiles listing = engine::listFilesBelow(m_root, m_folders);
    // A link is removed itself; what it points at is never touched.
    for (const auto* names : {&listing.files, &listing.links})
        for (const std::string& name : *names)
            if (!kept.contains(name))
                engine::removeFileBelow(m_root, m_folders, name);
}

} // namespace sefer
