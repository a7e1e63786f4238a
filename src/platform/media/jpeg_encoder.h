#pragma once
// Encodes an RGBA image as a baseline JPEG (4:2:0 chroma, alpha dropped). Used by the skin pack download
// to store every livery as a .jpg whatever format it arrived in; stateless, safe from any thread.

#include "platform/core/log.h"
#include "platform/media/image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// `quality` is clamped to 1 … 100. Gives nothing for an empty or inconsistent image, or when the
/// encoder fails (logged under "MEDIA" when `log` is given).
std::optional<std::vector<std::uint8_t>> encodeJpeg(const Image& image, int quality, Log* log = nullptr);

} // namespace engine
