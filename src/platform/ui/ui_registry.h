#pragma once
// The scene's active canvases and event systems, kept as a scene system so that finding them costs
// nothing however many objects the scene holds (a city has thousands). Canvases and event systems add
// themselves when enabled and leave when disabled; the list dies with the scene.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"

#include <algorithm>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;
class EventSystem;

class UiRegistry : public SceneSystem {
public:
    explicit UiRegistry(Scene&) {}

    /// In the order they were enabled.
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<EventSystem>> eventSystems;

    template <class T> static void add(std::vector<Ref<T>>& list, T& item) { list.push_back(Ref<T>(item)); }
    template <class T> static void remove(std::vector<Ref<T>>& list, const T& item) {
        std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
    }
};

} // namespace engine::ui
