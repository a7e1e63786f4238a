#include "platform/ads/ad_overlay.h"

#include "platform/core/scene.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/ui_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr glm::vec4 kScreenColour{0.02f, 0.02f, 0.03f, 1.0f}; ///< opaque: an advert hides the game
constexpr int kTitleSize = 120;
constexpr int kCountdownSize = 48;

} // namespace

AdOverlay AdOverlay::build(Scene& scene, int sortingOrder, std::weak_ptr<bool> closeRequested) {
    ui::UiBuilder ui(scene);
    ui::Canvas& canvas = ui.canvas(kRootName, sortingOrder);
    GameObject& root = canvas.gameObject();
    // A scene without pointer input could never close the advert; one of its own dies with the overlay.
    if (!ui::EventSystem::current(scene))
        scene.createObject("ReklamEventSystem", &root).addComponent<ui::EventSystem>();

    // The keys and the pad have no part in the advert: it runs out by itself, only a finger closes it early
    // (and gives up the reward), and nothing of the game under it can take the focus meanwhile.
    root.addComponent<ui::FocusScope>().navigable = false;
    // The backdrop takes every touch, so nothing of the game under the advert can be pressed.
    ui.panel(root, "ReklamEkrani", ui::UiRect::fill(), kScreenColour, 0.0f);
    GameObject& card =
        ui.panel(root, "ReklamKarti", ui::UiRect::centered({0.0f, 0.0f}, {1100.0f, 520.0f})).gameObject();
    ui.label(card, "ReklamBaslik", "Reklam", ui::UiRect::centered({0.0f, 90.0f}, {1000.0f, 200.0f}),
             kTitleSize, ui::TextAnchor::MiddleCenter, ui::defaults::kText)
        .fontStyle = ui::FontStyle::Bold;
    ui.label(card, "ReklamAciklama", "Test reklamı", ui::UiRect::centered({0.0f, -30.0f}, {1000.0f, 60.0f}),
             ui::UiBuilder::kBodySize, ui::TextAnchor::MiddleCenter, ui::defaults::kTextDim);
    ui::Text& countdown =
        ui.label(card, kCountdownName, "", ui::UiRect::centered({0.0f, -140.0f}, {1000.0f, 80.0f}),
                 kCountdownSize, ui::TextAnchor::MiddleCenter, ui::defaults::kPrimary);
    ui::Button& close = ui.button(root, kCloseName, "Kapat",
                                  ui::UiRect::anchored({1.0f, 1.0f}, {-40.0f, -40.0f}, {240.0f, 96.0f}),
                                  ui::ButtonLook::Neutral);
    close.onClick.add("TestAdProvider.Kapat", [flag = std::move(closeRequested)] {
        if (const std::shared_ptr<bool> requested = flag.lock())
            *requested = true;
    });

    AdOverlay overlay;
    overlay.root = root.ref();
    overlay.countdown = Ref<ui::Text>(countdown);
    overlay.close = Ref<ui::Button>(close);
    return overlay;
}

void AdOverlay::showRemaining(double seconds) const {
    if (!countdown)
        return;
    // Taking off a tiny amount before rounding up absorbs clock error: 3.0000000001 shows 3
    // instead of 4, while 2.1 still shows 3. Times below zero are clamped first and show 0.
    const long whole = std::lround(std::ceil(std::max(seconds, 0.0) - 1e-9));
    countdown->text = "Ödül için " + std::to_string(whole) + " sn";
}

void AdOverlay::dismiss() const {
    // The root may already have gone with its scene, in which case nothing is left to destroy.
    if (GameObject* object = root.get())
        object->scene().destroy(*object);
}

} // namespace engine
