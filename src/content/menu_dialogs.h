#pragma once
// The dialogs of the main menu: each a hidden panel over a dimmed screen with a title and a close
// button, opened by its menu button.

#include "menu/button_manager.h"
#include "platform/core/game_object.h"

#include <string>

namespace sefer::content {

struct Dialog {
    engine::GameObject& root; ///< the whole dialog, hidden until opened
    engine::GameObject& body; ///< the panel's content area under the title
};

/// A hidden dialog of the given size on the canvas, with its title and a "Kapat" button.
Dialog makeDialog(engine::GameObject& canvas, const std::string& name, const std::string& title,
                  glm::vec2 size);

/// The terminal map's dialog; the terminal screen fills its "TerminalHaritasi" area.
engine::GameObject& makeTerminalPanel(engine::GameObject& canvas);
engine::GameObject& makeInfoPanel(engine::GameObject& canvas);
/// The first-run offer: open the tutorial or close the panel.
engine::GameObject& makeTutorialOffer(engine::GameObject& canvas, const engine::Ref<ButtonManager>& manager);

} // namespace sefer::content
