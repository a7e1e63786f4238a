#pragma once
// How the screens that spend money and make choices look after themselves every frame: the balance line,
// buy buttons that look disabled while the balance does not cover their price (they still answer, with
// the reason), and the current choice of a row of buttons picked out in the main colour.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec4.hpp>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace sefer::content {

/// "Kasanda 1.250 TL" on its label, from the saved balance.
class BalanceLabel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;

    const char* typeName() const override { return "BalanceLabel"; }

protected:
    void update() override;
};

/// Dims `button` while the balance is below `price()`; a price of nullopt (nothing to buy) leaves it as is.
class AffordLook : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;
    std::function<std::optional<std::int64_t>()> price;

    static constexpr glm::vec4 kUnaffordableTint{0.55f, 0.55f, 0.55f, 0.6f};

    const char* typeName() const override { return "AffordLook"; }
    /// The balance does not cover the price now.
    bool dimmed() const { return m_dimmed; }

protected:
    void update() override;

private:
    bool m_dimmed = false;
};

/// Paints `face` in the chosen colour while `chosen()` holds, in its own colour otherwise.
class ChosenLook : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> face;
    std::function<bool()> chosen;

    const char* typeName() const override { return "ChosenLook"; }
    bool lit() const { return m_lit; }

protected:
    void update() override;

private:
    std::optional<glm::vec4> m_ownColour;
    bool m_lit = false;
};

} // namespace sefer::content
