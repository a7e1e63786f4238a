#pragma once
// The bus garage screen: shows one coach model at a time with its name, speed, capacity and price,
// prepares the buy and use buttons for it and shows the money balance. Sits on the garage scene's manager
// object; opens once when the screen starts, then refreshes the balance every frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

#include <cstdint>
#include <vector>

namespace sefer {

class GarajYoneticisi : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> otobusler; ///< coach 0 is the one a new game owns
    engine::Ref<engine::GameObject> satinAlmaPanel;
    engine::Ref<engine::GameObject> satinAlmaPanelKonum1;
    engine::Ref<engine::GameObject> satinAlmaPanelKonum2;
    engine::Ref<engine::ui::Text> otobusAdi;
    engine::Ref<engine::ui::Text> hiz;
    engine::Ref<engine::ui::Text> kapasite;
    engine::Ref<engine::ui::Text> fiyat;
    std::vector<std::int32_t> fiyatlar;
    std::vector<std::int32_t> hizlar;
    std::vector<std::int32_t> kapasiteler;
    engine::Ref<engine::ui::Text> para;
    engine::Ref<engine::ui::Text> satinAlButton;
    engine::Ref<engine::GameObject> satinAlButonu;

    static constexpr int kOtobusSayisi = 4;
    static constexpr float kPanelSuresi = 0.1f;

    const char* typeName() const override { return "GarajYoneticisi"; }

    /// Shows coach `secim` alone and prepares the panel and buttons for it.
    void OtobusSec(std::int32_t secim);

protected:
    void start() override;
    void update() override;

private:
    void showDetails(std::int32_t n);
    void prepareOwned(std::int32_t n);
    engine::GameObject* coach(std::int32_t n) const;
    engine::GameObject* useButton() const;
    void setUseCaption(std::int32_t n) const;
};

} // namespace sefer
