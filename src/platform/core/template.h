#pragma once
// A template (prefab): a builder that makes a fresh object tree in a scene and wires the references
// inside it, so that every copy points only into itself. Scene::instantiate places a copy.

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

struct Template {
    std::string name;
    std::function<GameObject&(Scene&)> build;

    explicit operator bool() const { return bool(build); }
};

} // namespace engine
