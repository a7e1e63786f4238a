#pragma once
// The garage's buy and use buttons: buys the coach on show with the saved money, or makes it the coach the
// company drives. Sits on the buy-button object; the garage manager hands it the coach on show.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sefer {

class SatınAlmaYoneticisi : public engine::Behaviour {
public:
    bool SatinAlinabilir = false;
    std::int32_t fiyat = 0;
    std::int32_t aracNo = 0;
    std::vector<engine::Ref<engine::GameObject>> otobusler;
    engine::Ref<engine::ui::Text> satinAlButton;
    engine::Ref<engine::GameObject> kullanButon;
    /// The line under the buttons that says how a purchase went and, when refused, why.
    engine::Ref<engine::ui::Text> message;

    const char* typeName() const override { return "SatınAlmaYoneticisi"; }

    /// Buys the coach on show when it is for sale and the money covers it; a refusal says why.
    void SatınAl();
    /// Makes the coach on show the one the company drives.
    void Kullan();

private:
    engine::GameObject* coachOnShow() const;
    void setUseCaption(std::string_view caption) const;
    void showMessage(std::string_view what, const std::string& why) const;
};

} // namespace sefer
