#include "platform/prefs/memory_preference_store.h"

namespace engine {

// Memory is the whole backend: the cache already holds every change.
bool MemoryPreferenceStore::save(std::span<const PreferenceEntry>) {
    return true;
}

} // namespace engine
