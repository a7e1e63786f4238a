#pragma once
// A preference store that keeps its values in memory only, for tests and tools: the same rules as the
// file-backed store, and nothing outlives the object. Owned by whoever creates it.

#include "platform/prefs/preference_store.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

protected:
    bool save(std::span<const PreferenceEntry> changes) override;
};

} // namespace engine
