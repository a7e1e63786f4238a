#pragma once
// The terminal map inside the main menu's terminal dialog: one marker per province with its terminal
// price, a panel per city with the purchase button, the shared message line and the close buttons.

namespace engine {
class GameObject;
}

namespace sefer::content {

/// Fills the dialog's content area with the terminal map.
void buildTerminalMap(engine::GameObject& area);

} // namespace sefer::content
