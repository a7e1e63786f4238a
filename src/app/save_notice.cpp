/*
 * Compares, once a frame, whether the store keeps its writes with whether the warning band exists,
 * and builds or destroys the band only when the two disagree.
 */
#include "app/save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace sefer::app {
namespace {

constexpr int kSortingOrder = 31000; ///< over the game's canvases, under an advert's
constexpr float kBandHeight = 70.0f;
constexpr int kTextSize = 30;

} // namespace

void SaveNotice::beginFrame() {
    engine::GameObject* shown = m_band.get();
    // Nothing to do when writes are kept and no band is shown, or when they are not and one is. A
    // scene change empties m_band, so a lasting failure gets a new band in the next scene.
    if (m_store.keepsWrites() == (shown == nullptr))
        return;
    if (shown) {
        shown->scene().destroy(*shown);
        // Cleared at once, so that a later failure builds a fresh band.
        m_band = {};
        return;
    }
    engine::ui::UiBuilder ui(m_engine.activeScene());
    engine::GameObject& root = ui.canvas(kRootName, kSortingOrder).gameObject();
    // Only a sign: touches go through to the game under it.
    engine::ui::Image& band = ui.panel(root, "KayitUyarisiBandi", engine::ui::UiRect::band(true, kBandHeight),
                                       engine::ui::defaults::kBad, 0.0f);
    band.raycastTarget = false;
    engine::ui::Text& text =
        ui.label(band.gameObject(), "KayitUyarisiYazi", kText, engine::ui::UiRect::fill(12.0f), kTextSize,
                 engine::ui::TextAnchor::MiddleCenter, engine::ui::defaults::kText);
    text.raycastTarget = false;
    m_band = root.ref();
}

} // namespace sefer::app
