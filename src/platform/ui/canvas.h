#pragma once
// The root of one UI tree drawn over the 3D view. The UI system scales it from its reference resolution
// to the window, lays out its rect transforms and draws it; canvases with a higher sorting order draw
// on top (equal orders: the one enabled later). A canvas below another canvas is part of that canvas's
// tree and draws with it.

#include "platform/core/component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales by the window's width alone, 1 by its height alone, values between blend the two
    /// (logarithmically, so that a window twice as wide and half as high keeps the scale at 0.5).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    /// The player's UI scale applies to this canvas (not to one that counts in screen pixels).
    bool followsUiScale = true;
    /// The room, in canvas units, that the layout needs at the least; none (0): the reference resolution.
    /// A UI scale above 1 enlarges the canvas only as far as this room still fits the screen.
    glm::vec2 minimumRoom{0.0f};

    const char* typeName() const override { return "Canvas"; }

    /// Screen pixels per canvas unit at the given screen size, with the player's UI scale (1: as the
    /// reference fits the screen). Below 1 the canvas shrinks, showing more around its middle; above 1
    /// it grows while the minimum room fits, never past where the layout would leave the screen or run
    /// into itself, and never below what 1 gives.
    float scaleFactor(glm::ivec2 screenSize, float uiScale = 1.0f) const;
    /// No canvas above this one.
    bool isRootCanvas() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine::ui
