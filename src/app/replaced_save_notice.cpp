/*
 * Puts the notice together from the frame hook. Each frame either returns early or, once the menu
 * scene is active, builds a canvas, a panel on it and a label on the panel, then remembers the
 * canvas root and never builds again.
 */
#include "app/replaced_save_notice.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "state/scene_indices.h"

namespace sefer::app {
namespace {

constexpr int kSortingOrder = 31000; ///< over the game's canvases (the welcome panel too), under an advert's
constexpr float kBandHeight = 120.0f;
constexpr int kTextSize = 26;
constexpr glm::vec4 kAmber{0.55f, 0.36f, 0.05f, 0.96f};

} // namespace

std::string ReplacedSaveNotice::textFor(const std::filesystem::path& keptAt) {
    return "Kayıtlı oyun dosyası bozuk olduğu için açılamadı; yeni bir oyun başladı.\n"
           "Eski dosya silinmedi, şurada saklanıyor: " +
           keptAt.string();
}

void ReplacedSaveNotice::beginFrame() {
    // m_shown is what makes this happen once: m_band turns null when the menu's scene goes, so
    // alone it would let a second band be built on the next visit.
    if (m_shown || m_band.get())
        return;
    engine::Scene& scene = m_engine.activeScene();
    // Leaving here does not set m_shown, so a session that starts in another scene still gets the
    // notice later.
    if (scene.buildIndex() != scenes::AnaMenu)
        return;
    engine::ui::UiBuilder ui(scene);
    engine::GameObject& root = ui.canvas(kRootName, kSortingOrder).gameObject();
    // Only a sign: touches go through to the menu under it.
    engine::ui::Image& band =
        ui.panel(root, "EskiKayitBandi", engine::ui::UiRect::band(false, kBandHeight), kAmber, 0.0f);
    band.raycastTarget = false;
    engine::ui::Text& text =
        ui.label(band.gameObject(), "EskiKayitYazi", textFor(m_keptAt), engine::ui::UiRect::fill(12.0f),
                 kTextSize, engine::ui::TextAnchor::MiddleCenter, engine::ui::defaults::kText);
    text.raycastTarget = false;
    m_band = root.ref();
    m_shown = true;
}

} // namespace sefer::app
