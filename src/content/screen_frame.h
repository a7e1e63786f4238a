#pragma once
// The frame shared by the screens between the menu and the trip: the title bar with the screen's name
// and the balance, the background, the screen's ButtonManager and the back / forward buttons bound to it
// (the main action at the bottom right in amber, the way back at the bottom left).

#include "menu/button_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace sefer::content {

struct ScreenFrame {
    engine::GameObject& canvas;
    ButtonManager& manager;
    engine::GameObject& body; ///< the area between the title bar and the bottom buttons
};

/// The title bar every screen wears: the title on the left, an optional line beside it, and the balance in
/// its box on the right. The returned label shows "Kasanda … TL" by itself unless `ownBalance` is set
/// (a screen that writes its own balance line).
engine::ui::Text& makeHeaderBar(engine::GameObject& canvas, const std::string& title,
                                const std::string& subtitle, bool ownBalance = false);

/// `backdrop` false leaves the 3D scene behind the panels in view (a showroom screen).
ScreenFrame makeScreenFrame(engine::Scene& scene, const std::string& title, const std::string& subtitle,
                            bool backdrop = true);
/// "Geri" at the bottom left, bound to ButtonManager.OncekiSahneyeDon.
engine::ui::Button& addBackButton(ScreenFrame& frame);
/// A forward button at the bottom right, bound to ButtonManager.SefereCik.
engine::ui::Button& addNextButton(ScreenFrame& frame, const std::string& caption = "Devam");

} // namespace sefer::content
