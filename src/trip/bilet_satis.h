#pragma once
// The ticket screen: the player sets the ticket price on a slider and sells; the number of tickets sold
// is drawn from the price band, the coach's seats and the refreshment package, and the revenue is
// stored under "KAZANC" for the trip. Before the sale the screen shows what the price would bring: the
// passengers and the income the band allows, and the coach's seats filled as far as it sells them. One
// instance in the ticket scene; runs every frame.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <glm/vec4.hpp>

#include <vector>

namespace sefer {

class BiletSatış : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> gosterim; ///< the chosen price
    engine::Ref<engine::ui::Slider> slider; ///< the ticket price in TL
    int satissayisi = 0;                    ///< tickets sold by the last sale on this screen
    engine::Ref<engine::ui::Text> sonmesaj; ///< the result of the last sale
    engine::Ref<engine::ui::Text> beklenti; ///< the passengers and income the price shown would bring
    /// The seat pictures, as many as the largest coach has; those past the coach's own seats are hidden.
    std::vector<engine::Ref<engine::ui::Image>> koltuklar;
    glm::vec4 kesinRenk{1.0f}; ///< a seat every sale at the price fills
    glm::vec4 belkiRenk{0.5f}; ///< a seat some sales at the price fill
    glm::vec4 bosRenk{0.25f};  ///< a seat no sale at the price fills

    const char* typeName() const override { return "BiletSatış"; }

    /// One sale: draws the tickets sold, shows them with the revenue and stores the revenue.
    void BiletSatışaBaşla();
    /// Refunds a held refreshment package; the scene change is the back button's other binding.
    void GeriGit();

protected:
    /// A trip started without a sale earns nothing.
    void start() override;
    /// The price label, and the expected sale whenever the whole-lira price changes.
    void update() override;

private:
    void beklentiyiGoster(int fiyat);

    int m_koltuk = 0;
    bool m_ikram = false;
    int m_gosterilenFiyat = -1; ///< the price the expected sale was last shown for
};

} // namespace sefer
