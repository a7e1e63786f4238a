/*
 * Hands the catalogue a builder function for each fixed screen and for each city, keyed by build
 * index and name, without building a scene itself.
 */
#include "content/game_catalogue.h"

#include "content/scenes.h"
#include "content/skin_screen.h"
#include "platform/core/scene_catalogue.h"
#include "state/scene_indices.h"

namespace sefer::content {

void registerGameScenes(engine::SceneCatalogue& catalogue, const ClockHour& clockHour) {
    catalogue.add(scenes::Baslangic, "Baslangic", buildStartScene);
    catalogue.add(scenes::AnaMenu, "AnaMenu", buildMainMenu);
    catalogue.add(scenes::RotaSecimi, "RotaSecimi", buildRouteSelection);
    catalogue.add(scenes::Garaj, "Garaj", buildGarage);
    catalogue.add(scenes::FirmaSecimi, "FirmaSecimi", buildCompanySelection);
    catalogue.add(scenes::BiletSatisi, "BiletSatisi", buildTicketSales);
    catalogue.add(scenes::SkinEkrani, "SkinEkrani", buildSkinScreen);
    catalogue.add(scenes::TestSurusu, "TestSurusu", buildTestDrive);
    catalogue.add(scenes::Yukleme, "Yukleme", buildLoadingScene);
    catalogue.add(scenes::Tutorial, "Tutorial", buildTutorial);
    // Plates start at 1 and run up to and including SehirSayisi. Each builder holds its own copy
    // of the plate and of the clock function, so it stays usable after this call returns and asks
    // for the hour afresh whenever it runs.
    for (int plate = 1; plate <= scenes::SehirSayisi; ++plate)
        catalogue.add(
            scenes::cityIndex(plate), scenes::cityName(plate),
            [plate, clockHour](engine::Scene& scene) { buildCityScene(scene, plate, clockHour()); });
}

} // namespace sefer::content
