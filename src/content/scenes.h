#pragma once
// Builders of the game's scenes, one per screen; game_catalogue.cpp puts them at their build indices.

namespace engine {
class Scene;
}

namespace sefer::content {

void buildStartScene(engine::Scene& scene);
void buildMainMenu(engine::Scene& scene);
void buildRouteSelection(engine::Scene& scene);
void buildGarage(engine::Scene& scene);
void buildCompanySelection(engine::Scene& scene);
void buildTicketSales(engine::Scene& scene);
void buildTestDrive(engine::Scene& scene);
void buildLoadingScene(engine::Scene& scene);
void buildTutorial(engine::Scene& scene);
/// The city of `plateCode` as it looks at `clockHour` (0 … 24) of the local clock.
void buildCityScene(engine::Scene& scene, int plateCode, float clockHour);

} // namespace sefer::content
