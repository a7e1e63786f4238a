/*
 * Paints the white disc into an image on the first call, turns it into a clamped texture and keeps
 * that, so later calls return the same one.
 */
#include "platform/ui/ui_textures.h"

#include "platform/media/image.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

const std::shared_ptr<Texture>& UiTextures::disc() {
    if (m_disc)
        return m_disc;
    Image image = Image::filled(kDiscSize, kDiscSize, Rgba{255, 255, 255, 0});
    const float c = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            // Distances run from texel centres, and the edge fades over one texel: with c = 32, d
            // = 31.5 gives 1, d = 32 gives 0.5 and d = 32.5 gives 0.
            const float coverage = std::clamp(c - d + 0.5f, 0.0f, 1.0f);
            image.setPixel(x, y,
                           Rgba{255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))});
        }
    }
    m_disc = Texture::fromImage(std::move(image));
    m_disc->name = "UI rounded corner";
    m_disc->setWrapMode(WrapMode::Clamp);
    return m_disc;
}

} // namespace engine::ui
