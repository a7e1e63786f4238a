/*
 * Paints the even squares of a black image magenta and hands the pixels to a new texture.
 */
#include "garage/placeholder_texture.h"

#include "platform/media/image.h"
#include "platform/render/texture.h"

namespace sefer {

std::shared_ptr<engine::Texture> makePlaceholderTexture() {
    constexpr engine::Rgba kMagenta{255, 0, 255, 255};
    constexpr engine::Rgba kBlack{0, 0, 0, 255};
    engine::Image image = engine::Image::filled(kPlaceholderSize, kPlaceholderSize, kBlack);
    // Integer division finds the square: texel (8, 0) sums to 1 and stays black, (8, 8) sums to 2
    // and turns magenta.
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x)
            if ((x / kPlaceholderSquare + y / kPlaceholderSquare) % 2 == 0)
                image.setPixel(x, y, kMagenta);
    return engine::Texture::fromImage(std::move(image));
}

} // namespace sefer
