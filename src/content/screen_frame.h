#pragma once
// The frame shared by the trip-preparation screens: background, title bar, the screen's ButtonManager
// and the back / forward buttons bound to it.

#include "menu/button_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

#include <string>

namespace sefer::content {

struct ScreenFrame {
    engine::GameObject& canvas;
    ButtonManager& manager;
    engine::GameObject& body; ///< the area between the title bar and the bottom buttons
};

ScreenFrame makeScreenFrame(engine::Scene& scene, const std::string& title, const std::string& subtitle);
/// "Geri" at the bottom left, bound to ButtonManager.OncekiSahneyeDon.
engine::ui::Button& addBackButton(ScreenFrame& frame);
/// A forward button at the bottom right, bound to ButtonManager.SefereCik.
engine::ui::Button& addNextButton(ScreenFrame& frame, const std::string& caption = "Devam");

} // namespace sefer::content
