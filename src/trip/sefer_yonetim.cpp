/*
 * Lets the player pick a route's start and destination on a map of city markers, draws the line
 * between them and stores the pair. Taps alternate between the two ends by the parity of kontrol:
 * SehirSec advances it and records the plate, then SehirColor reads it to colour the marker and
 * write the city's name. Meanwhile update redraws the line each frame while both markers are set.
 * Devam saves the route and opens the next panel, and GeriButonu clears the selection for both
 * ways out.
 */
#include "trip/sefer_yonetim.h"

#include "platform/core/scene.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "trip/marker_colors.h"

namespace sefer {

namespace {
constexpr const char* kSecinizMesaji = "Başlangıç ve Bitiş Noktalarını Seçiniz";
constexpr const char* kSecmedinizMesaji =
    "Başlangıç veya Bitiş Noktasını <b><color=red>Seçmediniz</color></b>";
constexpr const char* kKaydedilemediMesaji =
    "Rota <b><color=red>kaydedilemedi</color></b>: oyun kaydı diske yazılamıyor";
constexpr float kCizgiCozunurlugu = 20;

glm::vec2 localXY(const engine::Component& c) {
    const glm::vec3 p = c.transform().localPosition();
    return {p.x, p.y};
}
} // namespace

SeferYonetim::SeferYonetim() : sehirler(sehirTablosu()) {}

void SeferYonetim::start() {
    if (uyari)
        uyari->text = kSecinizMesaji;
}

void SeferYonetim::update() {
    auto& prefs = prefsOf(*this);
    // An object's name doubles as its preference key; the city shows only while that key reads 1.
    for (const auto& sehir : sehirlerObject)
        if (sehir)
            sehir->setActive(prefs.getInt(sehir->name()) == 1);
    // Local positions are used unconverted, so the markers and the line must share one coordinate
    // space.
    if (colorBaslangic && colorBitis)
        YoluCiz(localXY(*colorBaslangic), localXY(*colorBitis));
}

// From kontrol 0, the first tap makes it 1 and sets the start; the second makes it 2, sets the
// destination and returns it to 0. Tapping the start again as destination changes neither end and
// leaves 2, so the next tap, 3, chooses a start.
void SeferYonetim::SehirSec(int plaka) {
    ++kontrol;
    if (kontrol % 2 == 1) {
        if (plaka != bitis)
            baslangic = plaka;
    } else if (plaka != baslangic) {
        bitis = plaka;
        bitisSecildi = true;
        kontrol = 0;
    }
    if (bitisSecildi && seferPaneli)
        seferPaneli->setActive(true);
}

// Must run after SehirSec for the same tap: before it, the first tap would still see an even
// kontrol and be painted as the destination.
void SeferYonetim::SehirColor(engine::ui::Image& color) {
    if (kontrol % 2 == 1) {
        if (colorBitis != &color) {
            colorBaslangic = &color;
            color.color = markerColor::kGreen;
            if (baslangicText)
                baslangicText->text = sehirAdi(sehirler, baslangic);
        }
    } else if (colorBaslangic != &color) {
        color.color = markerColor::kYellow;
        colorBitis = &color;
        if (bitisText)
            bitisText->text = sehirAdi(sehirler, bitis);
    }
    // Whitens the marker that has just lost its role when an end moves to another city.
    paintUnchosenWhite();
}

void SeferYonetim::YoluCiz(glm::vec2 ilkpos, glm::vec2 sonpos) {
    if (!line)
        return;
    if (line->points.size() < 2)
        line->points.resize(2);
    // Called every frame: the line rebuilds its mesh only when a point or the resolution changed.
    line->points[0] = ilkpos;
    line->points[1] = sonpos;
    line->resolution = kCizgiCozunurlugu;
}

void SeferYonetim::GeriButonu() {
    if (uyari)
        uyari->text = kSecinizMesaji;
    if (colorBaslangic && colorBitis)
        YoluCiz({0, 0}, {0, 0});
    // Cleared only after the line is collapsed to a point: the test above needs both markers, and
    // once they are gone update no longer redraws the line.
    colorBaslangic.reset();
    colorBitis.reset();
    baslangic = 0;
    bitis = 0;
    kontrol = 0;
    if (seferPaneli)
        seferPaneli->setActive(false);
    if (baslangicText)
        baslangicText->text = "Başlangıç";
    if (bitisText)
        bitisText->text = "Bitiş";
    bitisSecildi = false;
    for (engine::GameObject* marker : scene().findAllWithTag(tags::SehirlerSecilmemis))
        if (auto* image = marker->getComponent<engine::ui::Image>())
            image->color = markerColor::kWhite;
}

void SeferYonetim::Devam() {
    // 0 stands for an end not chosen yet, as GeriButonu leaves it.
    if (baslangic == 0 || bitis == 0) {
        if (uyari)
            uyari->text = kSecmedinizMesaji;
        return;
    }
    auto& prefs = prefsOf(*this);
    // The two ends are one route: saved together, a killed game never keeps a start of one route with
    // the destination of another.
    const bool kept = prefs.transaction([&] {
        prefs.setInt(keys::Baslangic, baslangic);
        prefs.setInt(keys::Bitis, bitis);
    });
    // A save the disk refused is taken back: the route is not chosen, and going on would only bring the
    // ticket screen asking for one. The player stays here and is told why.
    if (!kept) {
        if (uyari)
            uyari->text = kKaydedilemediMesaji;
        return;
    }
    if (ikramSecim)
        ikramSecim->setActive(true);
    // Comes after the save because it zeroes both plates; on a refused save it is not reached, so
    // the selection stays for another try.
    GeriButonu();
    if (engine::GameObject* rotaPaneli = gameObject().parent())
        rotaPaneli->setActive(false);
}

void SeferYonetim::paintUnchosenWhite() {
    for (engine::GameObject* marker : scene().findAllWithTag(tags::SehirlerSecilmemis)) {
        auto* image = marker->getComponent<engine::ui::Image>();
        if (image && colorBaslangic != image && colorBitis != image)
            image->color = markerColor::kWhite;
    }
}

} // namespace sefer
