/*
 * Builds the common frame of a menu screen on a new canvas and wires its buttons. makeScreenFrame
 * has to run first, because the back and forward buttons are placed on the canvas it makes and
 * call the ButtonManager it creates. Both buttons are bound through bindOperation to a method of
 * that manager and then marked as the back or the main action.
 */
#include "content/screen_frame.h"
#include "content/bind_operation.h"

#include "content/purchase_looks.h"
#include "content/ui_kit.h"
#include "state/menu_contract.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

ui::Text& makeHeaderBar(GameObject& canvas, const std::string& title, const std::string& subtitle,
                        bool ownBalance) {
    makePanel(canvas, "BaslikCubugu", {{0.5f, 1}, {0, -70}, {4000, 140}}, palette::kDusk, 0);
    makeLabel(canvas, "Baslik", title, {{0, 1}, {400, -70}, {700, 110}}, 64, ui::TextAnchor::MiddleLeft, true,
              palette::kAmber);
    makeLabel(canvas, "AltBaslik", subtitle, {{1, 1}, {-830, -70}, {620, 100}}, 32,
              ui::TextAnchor::MiddleRight, false, palette::kMuted);
    ui::Image& box = makePanel(canvas, "KasaKutusu", {{1, 1}, {-270, -70}, {460, 96}}, palette::kCard, 24);
    ui::Text& balance = makeLabel(box.gameObject(), "BaslikKasa", "", {{0.5f, 0.5f}, {0, 0}, {430, 80}}, 38,
                                  ui::TextAnchor::MiddleCenter, true, palette::kGold);
    // The label is made empty. A BalanceLabel is given it to fill, while with `ownBalance` it
    // stays empty until the caller writes to the returned text.
    if (!ownBalance)
        balance.gameObject().addComponent<BalanceLabel>().label = engine::Ref<ui::Text>(&balance);
    return balance;
}

ScreenFrame makeScreenFrame(engine::Scene& scene, const std::string& title, const std::string& subtitle,
                            bool backdrop) {
    GameObject& canvas = makeCanvas(scene);
    if (backdrop)
        makeBackdrop(canvas, "Arkaplan", palette::kNight);
    makeHeaderBar(canvas, title, subtitle);
    GameObject& body = makeRect(canvas, "Govde", {{0.5f, 0.5f}, {0, -10}, {1800, 760}});
    ButtonManager& manager = scene.createObject("ButtonManager").addComponent<ButtonManager>();
    // The frame holds references and owns nothing, so it must not be used after the scene's
    // objects are gone. The header was made without `ownBalance`, so these screens get the
    // BalanceLabel.
    return {canvas, manager, body};
}

ui::Button& addBackButton(ScreenFrame& frame) {
    ui::Button& back = makeButton(frame.canvas, controls::GeriButonu, "Geri", {{0, 0}, {200, 90}, {300, 104}},
                                  palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(back.onClick, *bm, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");
    markBackAction(back);
    return back;
}

ui::Button& addNextButton(ScreenFrame& frame, const std::string& caption) {
    ui::Button& next = makeButton(frame.canvas, controls::DevamButonu, caption,
                                  {{1, 0}, {-220, 90}, {340, 104}}, palette::kAmber);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(next.onClick, *bm, &ButtonManager::SefereCik, "SefereCik");
    markMainAction(next);
    return next;
}

} // namespace sefer::content
