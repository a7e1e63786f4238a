/*
 * Keeps two maps in step, entries by build index and indices by name, so a scene can be found
 * either way.
 */
#include "platform/core/scene_catalogue.h"

#include <algorithm>

namespace engine {

void SceneCatalogue::add(int buildIndex, std::string name, SceneBuilder build) {
    // When an index is reused, its former name must go, or indexOf would still resolve it to the
    // new scene.
    if (auto old = m_entries.find(buildIndex); old != m_entries.end())
        m_byName.erase(old->second.name);
    // Must come before the next line, which moves name away.
    m_byName[name] = buildIndex;
    m_entries[buildIndex] = SceneEntry{buildIndex, std::move(name), std::move(build)};
}

const SceneEntry* SceneCatalogue::entry(int buildIndex) const {
    auto it = m_entries.find(buildIndex);
    return it == m_entries.end() ? nullptr : &it->second;
}

int SceneCatalogue::indexOf(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? -1 : it->second;
}

std::vector<int> SceneCatalogue::indices() const {
    std::vector<int> out;
    out.reserve(m_entries.size());
    for (const auto& [index, entry] : m_entries)
        out.push_back(index);
    // The hash map has no order of its own.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
