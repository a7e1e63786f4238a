#pragma once
// The terminal map inside the main menu's terminal dialog.

namespace engine {
class GameObject;
}

namespace sefer::content {

/// Fills the dialog's content area with the terminal map.
void buildTerminalMap(engine::GameObject& area);

} // namespace sefer::content
