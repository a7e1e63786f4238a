/*
 * Keeps every value in a map that answers all reads, and passes changes to the backend's save().
 * Outside a transaction each write is saved at once, and a failed key waits in m_unsaved for a
 * later save. Inside one, write() only changes the map and notes old values in m_before, from
 * which the outermost call either saves everything together or restores the map.
 */
#include "platform/prefs/preference_store.h"

#include <utility>

namespace engine {

const PreferenceValue* PreferenceStore::find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

int32_t PreferenceStore::getInt(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return 0;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : 0;
}

std::string PreferenceStore::getString(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
    write(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool PreferenceStore::transaction(const std::function<void()>& writes) {
    // A nested call saves nothing itself; its writes land in the outer call's m_before and share
    // its fate.
    if (m_transactionDepth > 0) {
        writes();
        return true;
    }
    m_transactionDepth = 1;
    try {
        writes();
    } catch (...) {
        rollBack();
        m_transactionDepth = 0;
        throw;
    }
    m_transactionDepth = 0;
    // Nothing was written, so save() is not called, and keys left from earlier failures keep
    // waiting.
    if (m_before.empty())
        return true;
    auto changes = pendingChanges();
    const bool saved = save(changes);
    if (saved)
        m_unsaved.clear();
    else
        rollBack();
    m_before.clear();
    return saved;
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
    std::vector<PreferenceEntry> all;
    all.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        all.push_back({key, value});
    return all;
}

// If a key occurs twice, the later entry wins.
void PreferenceStore::load(std::vector<PreferenceEntry> entries) {
    m_values.clear();
    for (auto& entry : entries)
        m_values.insert_or_assign(std::move(entry.key), std::move(entry.value));
}

void PreferenceStore::write(std::string_view key, PreferenceValue value) {
    auto it = m_values.find(key);
    // Only the first write of a key is noted: a value going from 5 to 6 to 7 keeps 5 as the one to
    // restore. An absent key is noted as nullopt, which makes rollBack erase it.
    if (m_transactionDepth > 0 && !m_before.contains(key)) {
        std::optional<PreferenceValue> before;
        if (it != m_values.end())
            before = it->second;
        m_before.emplace(std::string(key), std::move(before));
    }
    if (it == m_values.end())
        it = m_values.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (m_transactionDepth > 0)
        return;

    // A single write that cannot be saved still holds for this session, so the game stays consistent with
    // what the player did; it is tried again with the next save.
    m_unsaved.insert(it->first);
    if (save(pendingChanges()))
        m_unsaved.clear();
}

std::vector<PreferenceEntry> PreferenceStore::pendingChanges() const {
    // The set merges both sources, so a key in both is sent once, with its current value from the
    // cache. The views stay valid because neither container changes here.
    std::set<std::string_view> keys(m_unsaved.begin(), m_unsaved.end());
    for (const auto& entry : m_before)
        keys.insert(entry.first);
    std::vector<PreferenceEntry> changes;
    changes.reserve(keys.size());
    for (auto key : keys) {
        auto it = m_values.find(key);
        if (it != m_values.end())
            changes.push_back({it->first, it->second});
    }
    return changes;
}

// Leaves m_unsaved alone: a key that failed earlier returns to its unsaved value and still goes
// out with the next save.
void PreferenceStore::rollBack() {
    for (auto& [key, before] : m_before) {
        if (before)
            m_values.insert_or_assign(key, std::move(*before));
        else
            m_values.erase(key);
    }
    m_before.clear();
}

} // namespace engine
