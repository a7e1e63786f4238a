/*
 * Each look polls on every frame, reading the saved balance or a callback and writing the result
 * to its widget, so a purchase or a new choice needs no notification.
 */
#include "content/purchase_looks.h"

#include "content/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/purchase_reason.h"

namespace sefer::content {

void BalanceLabel::update() {
    if (label)
        label->text = kasaYazisi(prefsOf(*this).getInt(keys::Para));
}

void AffordLook::update() {
    if (!button || !price)
        return;
    const std::optional<std::int64_t> cost = price();
    m_dimmed = cost && !karsilar(prefsOf(*this).getInt(keys::Para), *cost);
    const glm::vec4 tint = m_dimmed ? kUnaffordableTint : glm::vec4(1.0f);
    button->normalColor = tint;
    button->highlightedColor = tint * glm::vec4(0.96f, 0.96f, 0.96f, 1.0f);
}

void ChosenLook::update() {
    if (!face || !chosen)
        return;
    // Remembered once, before the first repaint; taken later, it could pick up the amber and the
    // face would never return to its own colour.
    if (!m_ownColour)
        m_ownColour = face->color;
    m_lit = chosen();
    face->color = m_lit ? palette::kAmber : *m_ownColour;
}

} // namespace sefer::content
