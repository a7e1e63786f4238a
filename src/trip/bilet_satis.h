#pragma once
// The ticket screen: the player sets the ticket price on a slider and sells; the number of tickets sold
// is drawn from the price band, the coach's seats and the refreshment package, and the revenue is
// stored under "KAZANC" for the trip. One instance in the ticket scene; runs every frame.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sefer {

class BiletSatış : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> gosterim; ///< the chosen price
    engine::Ref<engine::ui::Slider> slider; ///< the ticket price in TL
    int satissayisi = 0;                    ///< tickets sold by the last sale on this screen
    engine::Ref<engine::ui::Text> sonmesaj; ///< the result of the last sale

    const char* typeName() const override { return "BiletSatış"; }

    /// One sale: draws the tickets sold, shows them with the revenue and stores the revenue.
    void BiletSatışaBaşla();
    /// Refunds a held refreshment package; the scene change is the back button's other binding.
    void GeriGit();

protected:
    /// A trip started without a sale earns nothing.
    void start() override;
    /// The price label.
    void update() override;
};

} // namespace sefer
