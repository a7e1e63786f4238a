#pragma once
// A stepped headless engine for the coach's classes: an in-memory saved game, injected input, the null
// renderer, and city scenes built in the test and loaded by plate code like the real ones. The test coach
// is a small rig (a box on four or six wheel colliders, labels, needles, doors, four corner park sensors,
// the camera pivots and rigs) tuned by a coach model's table and wired the way a coach template wires the
// real one.

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sefer {
class AIHuman;
class DoorControl;
class Mapper;
class OyunBaslaOtobus;
class VehicleController;
class VehicleManager;
struct CoachModel;
} // namespace sefer

namespace sefer::test {

/// A saved game in memory that remembers every unit it was asked to save.
class RecordingStore final : public engine::PreferenceStore {
public:
    std::vector<std::vector<std::string>> saves; ///< the keys of each save, in order
    int refuseNext = 0; ///< this many saves from now on fail, as on a full disk (not recorded)

protected:
    bool save(std::span<const engine::PreferenceEntry> changes) override;
};

/// The coach model whose table tunes the rig: its mass, drag, brakes, steering, springs, wheels, gears
/// and tank are the game's own.
const CoachModel& rigModel();

/// What a test sets otherwise than the model.
struct RigOptions {
    int axles = 2; ///< 2: four wheels; 3: six
    std::optional<std::vector<float>> gearSpeeds;
    std::optional<std::vector<float>> gearMultipliers;
    std::optional<float> tank;
    std::optional<float> fuelPerUnit;
};

/// What a test reaches on the coach placed in a scene.
struct Coach {
    engine::GameObject* root = nullptr;
    VehicleManager* vm = nullptr;
    VehicleController* vc = nullptr;
    DoorControl* doors = nullptr;
    Mapper* mapper = nullptr;

    engine::GameObject& find(const std::string& path) const;
};

/// The city scene's content: the spots, the platform (zones tagged "Peron"), the passengers, the road
/// assistance holders and the placement with the test coach as all four templates.
struct CityOptions {
    int passengers = 3;
    glm::vec3 passengerStart{6, 0, 0}; ///< the first passenger; the others behind it along -z
    std::vector<glm::vec3> zones;      ///< platform zone centres (4 × 2 × 4 m boxes)
    std::vector<glm::vec3> assistanceGidis{{0, 0.5f, 100}};
    std::vector<glm::vec3> assistanceDonus{{0, 0.5f, -100}};
    glm::vec3 start{0, 0.05f, 0};
    glm::vec3 arrival{0, 0.05f, 50};
    std::function<void(engine::Scene&)> extra; ///< more content, built with the scene
};

/// The engine and the helpers, for tests and benchmarks alike.
class BusWorld {
public:
    BusWorld();

    engine::Scene& scene() { return engine.activeScene(); }
    /// One frame of exactly one physics step.
    void step() { engine.step(engine::Time::kFixedDeltaTime); }
    void simulate(double seconds);

    /// The saved game of a trip from `from` to `to` with the coach model `model`.
    void trip(int from, int to, const std::string& model = "Serta");
    /// Builds the city scene of `plate` as the catalogue would and runs its first frame.
    Coach loadCity(int plate, const CityOptions& city = {}, const RigOptions& rig = {});
    /// The coach placed in the active scene.
    Coach coach();
    /// The build index of the active scene (35 once the loading scene has opened).
    int activeIndex() { return scene().buildIndex(); }

    static engine::Template coachTemplate(const RigOptions& rig);

    engine::Engine engine;
    RecordingStore& prefs;
    engine::Input& input;
    engine::AudioClipPtr clip; ///< a short sound, for every clip of the rig
};

class BusTest : public ::testing::Test, public BusWorld {};

} // namespace sefer::test
