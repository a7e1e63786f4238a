#pragma once
// Turns the bytes of a JPEG or PNG file into an RGBA image. Used by the skin library, the texture
// downloads and the tests; a free function with no state, safe to call from any thread.
//
// Outside input is untrusted: the format is told by the magic bytes (never by a file name), the input and
// the picture size are checked against the limits below before the pixel buffer is allocated, and a
// damaged file is refused rather than shown half-painted. "Damaged" includes every JPEG for which
// libjpeg-turbo has to invent data (a truncated file, a bad Huffman code, a marker in the middle of the
// data): libjpeg would fill the missing part with grey and report only a warning, and a livery painted
// half grey is worse than the default livery. A PNG is accepted only when it reads through to its IEND.

#include "platform/core/log.h"
#include "platform/media/image.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

inline constexpr std::size_t kMaxImageInputBytes = std::size_t(64) * 1024 * 1024;
inline constexpr int kMaxImageDimension = 8192; ///< in pixels, for the width and for the height

struct DecodeResult {
    std::optional<Image> image; ///< set on success
    std::string error;          ///< a short English reason when `image` is not set
    int fileWidth = 0;          ///< the picture's size in the file, before any scaling down
    int fileHeight = 0;

    bool ok() const { return image.has_value(); }
    bool scaledDown() const { return ok() && (image->width != fileWidth || image->height != fileHeight); }
};

struct DecodeOptions {
    /// Above 0: a picture wider or taller than this comes out scaled down to fit, its aspect kept. A JPEG
    /// is decoded at a reduced scale already, so the full-size pixels are never held.
    int maxSide = 0;
};

/// Decodes a JPEG (baseline or progressive; grey, YCbCr or RGB) or a PNG (every colour type, bit depth
/// and interlace) into 8-bit RGBA. When `log` is given, refusals are also logged under "MEDIA".
DecodeResult decodeImage(std::span<const std::uint8_t> bytes, Log* log = nullptr, DecodeOptions options = {});

/// Reads and decodes a file; a file over the input limit is refused from its size, without reading it.
DecodeResult decodeImageFile(const std::filesystem::path& path, Log* log = nullptr);

} // namespace engine
