#pragma once
// Handler of the menu buttons: one instance per menu scene, its operations bound to that scene's buttons.
// It also writes the first-run state when the main menu starts and keeps the main menu's money label
// up to date every frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sefer {

class ButtonManager : public engine::Behaviour {
public:
    int levelNo = 0;                    ///< build index of the scene holding this instance
    bool IsMenu = false;                ///< only the main menu's instance updates the money label
    engine::Ref<engine::ui::Text> para; ///< the main menu's money label
    bool firmasecim = false;            ///< the company screen's instance: going back refunds the refreshment
    engine::Ref<engine::GameObject> tutorial; ///< the tutorial offer panel, shown on the first run
    /// The screen's notice line: on the ticket screen a trip started with no planned route stays there and
    /// says so; on the company screen and in the garage a refund the disk refused keeps the way back shut.
    engine::Ref<engine::ui::Text> uyari;

    static constexpr const char* kRotaYok = "Sefere başlamak için önce bir rota planla: <b>Sefere Çık</b> "
                                            "ekranında başlangıç ve bitiş şehrini seç.";

    const char* typeName() const override { return "ButtonManager"; }

    void Tutorial();
    void OncekiSahneyeDon();
    void SefereCik();
    void AnaMenu();
    void OtobusYoneticisi();
    /// Opens the loading scene for the start city; without a planned route (no city scene for the start
    /// or the destination) it shows kRotaYok on `uyari` and stays.
    void SeferBasla();
    void AyarlarAc() {}
    void BilgiAc() {}

protected:
    void awake() override;
    void start() override;
    void update() override;
};

} // namespace sefer
