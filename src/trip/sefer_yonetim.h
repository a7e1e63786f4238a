#pragma once
// Route selection: the player taps a start and a destination city on the map; the markers turn green and
// yellow, the two names show, a line joins them, and continuing stores the two plate codes and opens the
// refreshment panel. One instance in the route screen, under its route panel; runs every frame.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_line.h"
#include "trip/sehir_tablosu.h"

#include <vector>

#include <glm/vec2.hpp>

namespace sefer {

class SeferYonetim : public engine::Behaviour {
public:
    SeferYonetim();

    int baslangic = 0; ///< plate code of the chosen start city; 0 = none
    int bitis = 0;     ///< plate code of the chosen destination; 0 = none
    int kontrol = 0;   ///< tap counter: odd after a tap that chose (or tried to choose) a start
    engine::Ref<engine::ui::Image> colorBaslangic; ///< the start city's marker
    engine::Ref<engine::ui::Image> colorBitis;     ///< the destination's marker
    engine::Ref<engine::GameObject> seferPaneli;   ///< trip panel, shown once a destination is chosen
    engine::Ref<engine::ui::Text> baslangicText;   ///< the start city's name
    engine::Ref<engine::ui::Text> bitisText;       ///< the destination's name
    bool bitisSecildi = false;
    SehirTablosu sehirler;
    /// The city markers, each named by its plate code; shown only where a terminal is owned.
    std::vector<engine::Ref<engine::GameObject>> sehirlerObject;
    engine::Ref<engine::ui::LineRenderer2D> line; ///< the route line, in the markers' frame
    engine::Ref<engine::ui::Text> uyari;          ///< instruction and warning line
    engine::Ref<engine::GameObject> ikramSecim;   ///< the refreshment panel

    const char* typeName() const override { return "SeferYonetim"; }

    /// A tap on the marker of `plaka`: the odd taps choose the start, the even ones the destination; a
    /// city already chosen for the other end is ignored.
    void SehirSec(int plaka);
    /// The same tap, with the marker's own image: paints it green (start) or yellow (destination),
    /// names the city, and paints every other marker white.
    void SehirColor(engine::ui::Image& color);
    /// The route line through `ilkpos` and `sonpos`, in the markers' frame.
    void YoluCiz(glm::vec2 ilkpos, glm::vec2 sonpos);
    /// Forgets the choice: no start, no destination, labels back to their captions, line collapsed.
    void GeriButonu();
    /// Stores "Baslangic" and "Bitis", opens the refreshment panel and hides the route panel; warns
    /// instead when an end is missing.
    void Devam();

protected:
    void start() override;
    /// Shows the markers of owned terminals and redraws the route line.
    void update() override;

private:
    void paintUnchosenWhite();
};

} // namespace sefer
