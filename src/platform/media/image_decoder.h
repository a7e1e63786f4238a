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

    bool ok() const { return image.has_value(); }
};

/// Decodes a JPEG (baseline or progressive; grey, YCbCr or RGB) or a PNG (every colour type, bit depth
/// and interlace) into 8-bit RGBA. When `log` is given, refusals are also logged under "MEDIA".
DecodeResult decodeImage(std::span<const std::uint8_t> bytes, Log* log = nullptr);

/// Reads and decodes a file; a file over the input limit is refused from its size, without reading it.
DecodeResult decodeImageFile(const std::filesystem::path& path, Log* log = nullptr);

} // namespace engine
