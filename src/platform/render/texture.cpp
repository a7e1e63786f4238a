/*
 * Holds a picture on the CPU either as plain RGBA texels or as BC1 blocks, and converts between
 * the two on demand. Reads of a compressed texture decode the blocks, while painting into one
 * first turns it back into plain texels. Callers count y from the bottom but rows are stored from
 * the top, so each texel access flips y. Edits and sampling changes raise the version, and apply()
 * records that version as the one to upload, so painting must be followed by apply().
 */
#include "platform/render/texture.h"

#include "platform/media/block_compression.h"
#include "platform/render/image_sampler.h"

#include <algorithm>

namespace engine {
namespace {

int clampSize(int size) {
    return std::clamp(size, 1, Texture::kMaxSize);
}

int wrapCoordinate(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp)
        return std::clamp(v, 0, size - 1);
    // C++ remainders take the sign of the dividend, so negative coordinates need the extra step:
    // with size 4, v = -1 gives m = -1 and wraps to 3, while v = 9 gives 1.
    const int m = v % size;
    return m < 0 ? m + size : m;
}

} // namespace

// The image is filled from the clamped members rather than the raw arguments, which relies on
// m_width and m_height being declared before m_pixels.
Texture::Texture(int width, int height)
    : m_width(clampSize(width)), m_height(clampSize(height)),
      m_pixels(Image::filled(m_width, m_height, Rgba{255, 255, 255, 255})) {}

std::shared_ptr<Texture> Texture::create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::fromImage(Image image) {
    // The white texel made here is what remains when setPixels() refuses the image.
    auto texture = std::make_shared<Texture>(1, 1);
    texture->setPixels(std::move(image));
    return texture;
}

std::shared_ptr<Texture> Texture::fromBc1(int width, int height, std::vector<std::uint8_t> blocks) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
        blocks.size() != bc1Size(width, height))
        return nullptr;
    auto texture = std::make_shared<Texture>(1, 1);
    texture->m_width = width;
    texture->m_height = height;
    // Emptying the placeholder texel matters: readable() decodes the blocks only while m_pixels is
    // empty.
    texture->m_pixels = Image{};
    texture->m_blocks = std::move(blocks);
    texture->m_compressed = true;
    texture->apply();
    return texture;
}

const Image& Texture::readable() const {
    // The decoded copy of a compressed texture is made once and kept: reading it again must not pay for
    // a full decode each time, and it shows exactly what the GPU samples.
    if (!m_blocks.empty() && m_pixels.empty())
        m_pixels = decompressBc1(m_blocks, m_width, m_height);
    return m_pixels;
}

glm::vec4 Texture::getPixel(int x, int y) const {
    if (m_compressed && m_pixels.empty() && !m_blocks.empty()) {
        // One block decodes in a few nanoseconds; a single texel read need not decode the whole picture.
        x = wrapCoordinate(x, m_width, m_wrap);
        // In a picture 8 texels high, y = 0 becomes row 7, which is row 3 within the second row of
        // blocks.
        const int row = m_height - 1 - wrapCoordinate(y, m_height, m_wrap);
        // Rounded up, since a partly covered block is still stored whole: a width of 5 takes 2
        // blocks.
        const int blocksPerRow = (m_width + 3) / 4;
        const std::size_t block = std::size_t(row / 4) * std::size_t(blocksPerRow) + std::size_t(x / 4);
        const std::span<const std::uint8_t> bytes(m_blocks.data() + block * kBc1BlockBytes, kBc1BlockBytes);
        const Rgba c = decompressBc1(bytes, 4, 4).pixel(x % 4, row % 4);
        return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
    }
    return texelAt(SampleSource{&m_pixels, FilterMode::Point, m_wrap}, x, y);
}

glm::vec4 Texture::getPixelBilinear(float u, float v) const {
    return sample(SampleSource{&readable(), FilterMode::Bilinear, m_wrap}, u, v);
}

void Texture::setPixel(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (m_compressed) {
        // Decoding has to come before the blocks are cleared, as they may be the only copy of the
        // picture.
        readable();
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_compressed = false;
    }
    if (!m_pixels.consistent())
        return;
    m_pixels.setPixel(x, m_height - 1 - y, toRgba(colour));
    ++m_version;
}

void Texture::writePixels(int x, int y, const Image& block) {
    if (!block.consistent())
        return;
    if (m_compressed) {
        readable();
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_compressed = false;
    }
    if (!m_pixels.consistent())
        return;
    // Block row r (from its top) lands on texture row y + block.height − 1 − r counted from the bottom.
    for (int r = 0; r < block.height; ++r) {
        const int ty = y + block.height - 1 - r;
        if (ty < 0 || ty >= m_height)
            continue;
        const int x0 = std::max(x, 0);
        const int x1 = std::min(x + block.width, m_width);
        if (x0 >= x1)
            continue;
        // Columns cut off at the left are skipped in the source too: with x = -3, copying starts
        // at block column 3 and texture column 0.
        const std::size_t src = (std::size_t(r) * std::size_t(block.width) + std::size_t(x0 - x)) * 4;
        const std::size_t dst = (std::size_t(m_height - 1 - ty) * std::size_t(m_width) + std::size_t(x0)) * 4;
        std::copy_n(block.rgba.begin() + std::ptrdiff_t(src), std::size_t(x1 - x0) * 4,
                    m_pixels.rgba.begin() + std::ptrdiff_t(dst));
    }
    ++m_version;
}

const Image& Texture::pixels() const {
    return readable();
}

bool Texture::setPixels(Image image) {
    if (!image.consistent() || image.width > kMaxSize || image.height > kMaxSize)
        return false;
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image);
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_compressed = false;
    m_readable = true;
    ++m_version;
    // The default argument also cancels an earlier request to drop the CPU copy.
    apply();
    return true;
}

void Texture::apply(bool makeNoLongerReadable) {
    m_dropAfterUpload = makeNoLongerReadable;
    ++m_version;
    m_appliedVersion = m_version;
}

bool Texture::compress() {
    if (m_compressed)
        return true;
    if (!m_pixels.consistent())
        return false;
    std::vector<std::uint8_t> blocks = compressBc1(m_pixels);
    if (blocks.empty())
        return false;
    m_blocks = std::move(blocks);
    m_compressed = true;
    m_pixels = Image{};
    // Passing the stored flag back keeps a pending request to drop the CPU copy.
    apply(m_dropAfterUpload);
    return true;
}

std::size_t Texture::byteSize() const {
    return m_pixels.rgba.size() + m_blocks.size();
}

void Texture::setFilterMode(FilterMode mode) {
    m_filter = mode;
    ++m_version;
}

void Texture::setWrapMode(WrapMode mode) {
    m_wrap = mode;
    ++m_version;
}

void Texture::setMipmaps(bool on) {
    m_mipmaps = on;
    ++m_version;
}

// Size, versions and the compressed flag stay as they were; setPixels() makes the texture readable
// again.
void Texture::releaseCpuCopy() const {
    m_pixels = Image{};
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_readable = false;
}

} // namespace engine
