#include "content/terminal_panel.h"

#include "content/ui_kit.h"

namespace sefer::content {

void buildTerminalMap(engine::GameObject& area) {
    // The purchase map comes with the terminal screen; until then the dialog explains what it is for.
    makeLabel(area, "TerminalHaritasi", "Terminal aldığın şehirler arasında sefer yapabilirsin.",
              {{0.5f, 0.5f}, {0, 0}, {1500, 300}}, 40);
}

} // namespace sefer::content
