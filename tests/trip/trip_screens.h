#pragma once
// The fixture of the trip screens' scenario tests: the whole game booted to the main menu on a fresh
// saved game, and short reads of what the screens show (a marker's colour, a component by object name).

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "trip/marker_colors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/vec4.hpp>

namespace glm {
// Colours in failure messages as numbers rather than bytes.
inline void PrintTo(const vec4& v, std::ostream* os) {
    *os << "(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ")";
}
} // namespace glm

namespace sefer::test {

struct TripScreens : ::testing::Test {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver(); ///< until restart(); then use s.driver()

    void SetUp() override { s.bootToMenu(); }

    /// Opens a screen and runs its first frame, in which its starts and first update run.
    void show(int scene) {
        ASSERT_TRUE(d.open(scene));
        d.frames(1);
    }

    /// The component on the object of that name, active or not; null when there is none.
    template <class T> T* find(const std::string& objectName) {
        engine::GameObject* o = s.driver().findAnywhere(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }

    /// The colour of the marker (or other image) on the object of that name.
    glm::vec4 colorOf(const std::string& objectName) {
        auto* image = find<engine::ui::Image>(objectName);
        return image ? image->color : glm::vec4(-1.0f);
    }
};

inline std::string plate(int p) {
    return std::to_string(p);
}

} // namespace sefer::test
