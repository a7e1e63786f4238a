#pragma once
// The pictures the UI makes for itself: an anti-aliased disc whose quarters give rounded corners to
// panels and buttons drawn as nine slices. Owned by the UI system, made on first use on the main thread.

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

class UiTextures {
public:
    static constexpr int kDiscSize = 64; ///< texels across the disc

    /// White, alpha 1 inside the disc and 0 outside, one texel of smooth edge.
    const std::shared_ptr<Texture>& disc();

private:
    std::shared_ptr<Texture> m_disc;
};

} // namespace engine::ui
