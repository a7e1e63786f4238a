#pragma once
// The saved game: a key-value store of 32-bit integers and texts that reads from memory and hands every
// write to its backend at once. Owned by the engine instance; used on the main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int32_t, std::string>;

struct PreferenceEntry {
    std::string key;       ///< exact UTF-8 text, compared byte for byte
    PreferenceValue value; ///< a key holds one value of one type

    bool operator==(const PreferenceEntry&) const = default;
};

// Keys compare exactly: no case folding, no Unicode normalisation ("İkram" and "Ikram" are two keys).
// Backends differ only in save(); the cache, the typing rules and the transaction rules live here, so every
// backend behaves the same.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The integer under `key`; 0 when the key is absent or holds a text.
    int32_t getInt(std::string_view key) const;
    /// The text under `key`; "" when the key is absent or holds an integer.
    std::string getString(std::string_view key) const;

    /// The value under `key` as it is stored, or null when the key is absent (for readers that must tell
    /// an absent key from a stored 0, or see a value of the wrong type). Valid until the next write.
    const PreferenceValue* find(std::string_view key) const;

    /// Saved before the call returns (outside a transaction); when saving fails the value still reads back
    /// for this session and is saved with the next write. Writing the other type replaces the value.
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);

    /// Runs `writes` and saves every set* call made inside it as one unit: after a crash either all of them
    /// are in the file or none. A call inside `writes` joins the outer transaction. When saving fails, or
    /// `writes` throws (the exception is passed on), the values read as they did before the call.
    /// Returns whether the writes were kept: false when saving failed and they were taken back (a nested
    /// call answers for the outer one, which is saved later, and returns true).
    bool transaction(const std::function<void()>& writes);

    /// Every key with its value, sorted by key (byte order of the UTF-8 text).
    std::vector<PreferenceEntry> entries() const;

protected:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Values found in the backend when it opened; replaces the cache. Called by backends before first use.
    void load(std::vector<PreferenceEntry> entries);

    /// Commits `changes` (distinct keys, at least one) as one unit; returns false, after logging why, when
    /// none of them could be kept.
    virtual bool save(std::span<const PreferenceEntry> changes) = 0;

private:
    void write(std::string_view key, PreferenceValue value);
    std::vector<PreferenceEntry> pendingChanges() const;
    void rollBack();

    std::map<std::string, PreferenceValue, std::less<>> m_values;
    /// Keys whose last single write could not be saved; they ride along with the next save.
    std::set<std::string, std::less<>> m_unsaved;
    /// Inside a transaction: each written key with the value it had before (none when it was absent).
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> m_before;
    int m_transactionDepth = 0;
};

} // namespace engine
