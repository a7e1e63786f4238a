#pragma once
// Making a picture smaller: each new pixel is the average of the source pixels it covers, so a livery
// shrunk for the GPU keeps its fine print as shades rather than as jagged dots. Stateless; any thread.

#include "platform/media/image.h"

namespace engine {

/// The size `width` × `height` scaled down to fit `maxSide` on its longer side, aspect kept, each side at
/// least 1; the size itself when it fits already (or `maxSide` is not positive).
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize fitWithin(int width, int height, int maxSide);

/// `image` averaged down to `width` × `height` (each at most the image's own); an inconsistent image or
/// a size out of range gives the image unchanged.
Image scaleDown(Image image, int width, int height);

} // namespace engine
