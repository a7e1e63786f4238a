#pragma once
// The build's scenes: build index, name and builder of each. Lookups by index and by name are
// constant-time.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

/// Fills a fresh scene. It may run on a worker thread: it only creates objects and components, sets their
/// fields and reports progress; lifecycle steps and GPU uploads wait for the main thread.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
    int buildIndex = 0;
    std::string name;
    SceneBuilder build;
};

class SceneCatalogue {
public:
    /// Adds or replaces the scene at `buildIndex`.
    void add(int buildIndex, std::string name, SceneBuilder build);
    const SceneEntry* entry(int buildIndex) const;
    /// The build index of the scene with this exact name, or -1.
    int indexOf(std::string_view name) const;
    std::vector<int> indices() const;
    std::size_t size() const { return m_entries.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<int, SceneEntry> m_entries;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_byName;
};

} // namespace engine
