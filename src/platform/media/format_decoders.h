#pragma once
// The per-format halves of the image decoder, private to this module. Each one is handed bytes whose
// magic has already been recognised and whose size is within the input limit; each one checks the
// picture size from the header before allocating pixels.

#include "platform/core/log.h"
#include "platform/media/image_decoder.h"

#include <cstdint>
#include <span>

namespace engine::media_detail {

/// `maxSide` above 0 and smaller than the picture: decodes at the smallest of TurboJPEG's reduced scales
/// that is not smaller than what fits it (the caller averages away the rest); the result's file size is
/// the size before scaling.
DecodeResult decodeJpeg(std::span<const std::uint8_t> bytes, int maxSide = 0);
/// Non-fatal libpng remarks (a known-bad colour profile, a damaged ancillary chunk) go to `log` as debug.
DecodeResult decodePng(std::span<const std::uint8_t> bytes, Log* log);

/// The reason given for a picture over kMaxImageDimension, shared so both formats read alike.
std::string tooLargeReason(long long width, long long height);

} // namespace engine::media_detail
