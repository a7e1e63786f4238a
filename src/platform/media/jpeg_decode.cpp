// The JPEG half of the image decoder, on the TurboJPEG 2 API of libjpeg-turbo.

#include "platform/media/format_decoders.h"
#include "platform/media/image_scale.h"

#include <memory>
#include <string>

#include <turbojpeg.h>

namespace engine::media_detail {

namespace {

struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDestroy>;

DecodeResult refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

std::string tjReason(tjhandle handle) {
    return tjGetErrorStr2(handle);
}

/// The smallest of TurboJPEG's scales that still gives at least the size fitting `maxSide`, so that the
/// decoder does most of the shrinking and the averaging after it loses nothing; 1 when it fits already.
tjscalingfactor scaleToFit(int width, int height, int maxSide) {
    tjscalingfactor best{1, 1};
    const ImageSize fit = fitWithin(width, height, maxSide);
    if (fit.width == width && fit.height == height)
        return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    double bestScale = 1;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        const double scale = double(f.num) / double(f.denom);
        if (scale < bestScale && TJSCALED(width, f) >= fit.width && TJSCALED(height, f) >= fit.height) {
            bestScale = scale;
            best = f;
        }
    }
    return best;
}

} // namespace

DecodeResult decodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
    TjHandle handle(tjInitDecompress());
    if (!handle)
        return refuse(std::string("JPEG decoder unavailable: ") + tjGetErrorStr2(nullptr));

    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                            &height, &subsampling, &colourSpace) != 0)
        return refuse("damaged JPEG: " + tjReason(handle.get()));
    if (width <= 0 || height <= 0)
        return refuse("damaged JPEG: no picture size");
    if (width > kMaxImageDimension || height > kMaxImageDimension)
        return refuse(tooLargeReason(width, height));
    // TurboJPEG cannot turn CMYK into RGB; such files come from print work, not from livery editors.
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK)
        return refuse("unsupported JPEG colour space: CMYK");

    const tjscalingfactor scale = scaleToFit(width, height, maxSide);
    Image image;
    image.width = TJSCALED(width, scale);
    image.height = TJSCALED(height, scale);
    image.rgba.resize(image.byteSize());
    // Stop at the first warning: libjpeg's warnings mean it is making up pixels (see the header).
    // LIMITSCANS refuses progressive files with an absurd number of scans, a known way to stall a decoder.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), image.rgba.data(),
                      image.width, 0, image.height, TJPF_RGBA, flags) != 0)
        return refuse("damaged JPEG: " + tjReason(handle.get()));
    return {std::move(image), {}, width, height};
}

} // namespace engine::media_detail
