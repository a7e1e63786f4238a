/*
 * Takes encoded picture bytes, from memory or from a file, through the input limit, the magic-byte
 * check, the matching format decoder and a last scaling step. Both public functions run their work
 * inside guarded and log a refusal once, at the end. A file is checked and read by readAndDecode,
 * which then joins the in-memory path at decodeUnlogged. A refusal travels back as a DecodeResult
 * without an image, and the steps after it are skipped.
 */
#include "platform/media/image_decoder.h"

#include "platform/media/format_decoders.h"
#include "platform/media/image_scale.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <new>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 3> kJpegMagic = {0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> kPngMagic = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& magic) {
    // The length test comes first, so input shorter than the magic is not read past its end.
    return bytes.size() >= N && std::equal(magic.begin(), magic.end(), bytes.begin());
}

DecodeResult refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

std::string inputTooLargeReason(std::uintmax_t size) {
    return "input too large: " + std::to_string(size) + " bytes (at most 64 MiB)";
}

DecodeResult decodeAnyFormat(std::span<const std::uint8_t> bytes, Log* log, int maxSide) {
    if (bytes.empty())
        return refuse("empty input");
    if (bytes.size() > kMaxImageInputBytes)
        return refuse(inputTooLargeReason(bytes.size()));
    if (startsWith(bytes, kJpegMagic))
        return media_detail::decodeJpeg(bytes, maxSide);
    if (startsWith(bytes, kPngMagic))
        return media_detail::decodePng(bytes, log);
    return refuse("not a JPEG or PNG image");
}

DecodeResult decodeUnlogged(std::span<const std::uint8_t> bytes, Log* log, DecodeOptions options) {
    DecodeResult result = decodeAnyFormat(bytes, log, options.maxSide);
    if (!result.ok())
        return result;
    // decodeJpeg reports the size from the header, while decodePng leaves it at 0. The decoded
    // size is recorded here because the scaling below replaces the image.
    if (result.fileWidth == 0) {
        result.fileWidth = result.image->width;
        result.fileHeight = result.image->height;
    }
    // A JPEG may arrive already reduced but still over the limit, and a PNG arrives at full size.
    // With maxSide 1000, a 4000 × 2000 PNG becomes 1000 × 500; with maxSide 0 the fit equals the
    // size and nothing is scaled.
    const ImageSize fit = fitWithin(result.image->width, result.image->height, options.maxSide);
    if (fit.width != result.image->width || fit.height != result.image->height)
        result.image = scaleDown(std::move(*result.image), fit.width, fit.height);
    return result;
}

DecodeResult readAndDecode(const std::filesystem::path& path, Log* log) {
    // The error_code overloads report file system errors as values; guarded catches only
    // bad_alloc, so other exceptions would reach the caller.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return refuse("not a readable file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return refuse("cannot read the file size: " + ec.message());
    if (size > kMaxImageInputBytes)
        return refuse(inputTooLargeReason(size));

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refuse("cannot open the file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A short read sets the end and fail bits but not the bad bit, so a file that shrank gets past
    // this test and the buffer is cut to the bytes that arrived.
    if (in.bad())
        return refuse("cannot read the file");
    bytes.resize(std::size_t(in.gcount()));
    // A file that grew after the size check could be over the limit; it is not read further.
    if (in.peek() != std::ifstream::traits_type::eof())
        return refuse("the file changed while it was read");
    return decodeUnlogged(bytes, log, {});
}

// A picture within the limits can still need 256 MiB; running out of memory for it refuses that one
// picture instead of ending the game.
template <typename Decode> DecodeResult guarded(Decode decode) {
    // The refusal is built after the stack has unwound, when the buffers held by the decode have
    // been released.
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return refuse("out of memory for the picture");
    }
}

} // namespace

namespace media_detail {

std::string tooLargeReason(long long width, long long height) {
    return "image too large: " + std::to_string(width) + " x " + std::to_string(height);
}

} // namespace media_detail

DecodeResult decodeImage(std::span<const std::uint8_t> bytes, Log* log, DecodeOptions options) {
    DecodeResult result = guarded([&] { return decodeUnlogged(bytes, log, options); });
    // The inner steps only return their refusals, so logging here gives one warning per picture.
    if (!result.ok() && log)
        log->warning("MEDIA", "image refused: " + result.error);
    return result;
}

DecodeResult decodeImageFile(const std::filesystem::path& path, Log* log) {
    DecodeResult result = guarded([&] { return readAndDecode(path, log); });
    if (!result.ok() && log)
        log->warning("MEDIA", "image file " + path.string() + " refused: " + result.error);
    return result;
}

} // namespace engine
