#pragma once
// The skin pack list, an outside format: '*'-separated fields alternating livery name and image address
// ("Travel-Ornek*http://…/a.jpg*Serta-Mavi*/sdcard/b.png"), nothing trimmed. Read into the skin screen's
// table, which keeps the order entries were added in and refuses a name it already holds. Also the checks
// a name must pass before it may name a file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sefer {

/// Livery name to image address, in the order added; each name at most once. Adding and finding take
/// constant time, however many names a list brings.
class SkinTable {
public:
    using Entry = std::pair<std::string, std::string>;

    bool contains(std::string_view name) const { return find(name) != nullptr; }
    /// The address held for a name, or null.
    const std::string* find(std::string_view name) const;
    /// Adds an entry; false (and nothing added) when the name is already held.
    bool add(std::string name, std::string address);
    const std::vector<Entry>& entries() const { return m_entries; }
    /// Makes room for `more` entries at once, so that a long list is added without regrowing.
    void reserve(std::size_t more);
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index; ///< name to its place in m_entries
};

/// What one pack may ask of the game: the names a skin screen holds (a list's own and those still held
/// from earlier presses), and the bytes one press may write into the skin folders.
struct PackLimits {
    std::size_t maxEntries = 10'000;
    std::uint64_t maxBytes = std::uint64_t{512} << 20;
};

/// Why a list of `text` cannot be taken beside `held` names already in the table, or nothing: it would
/// make more than `maxEntries`. Counts fields without splitting them, so a huge list costs one pass.
std::optional<std::string> packListSizeProblem(std::string_view text, std::size_t held,
                                               std::size_t maxEntries);

/// Splits at every '*'; empty fields count ("a**b" has three fields, "" has one).
std::vector<std::string> splitPackFields(std::string_view text);

/// Adds the pairs of `text` to `table` in order. A fault (an odd number of fields, a name already held)
/// stops the reading: the pairs before it stay added, and the reason is returned.
std::optional<std::string> readPackList(std::string_view text, SkinTable& table);

inline constexpr std::size_t kMaxPackNameBytes = 100;

/// Why `name` cannot name a saved livery file, or nothing when it can: it must not be empty, be longer
/// than kMaxPackNameBytes, hold '/' or '\\', hold "..", or hold a control character (NUL included, and
/// the C1 controls U+0080 … U+009F). Letters of any language are fine.
std::optional<std::string> packNameProblem(std::string_view name);

/// The address as fetched: used unchanged when it contains "http" or is a file address already, else
/// taken as a device path with "file://" put in front, once. The "http" test is case-sensitive, as
/// players' lists rely on.
std::string packAddress(std::string_view address);
/// Whether the address starts with the file scheme "file://" (in any case, as the client reads it).
bool isFileAddress(std::string_view address);

} // namespace sefer
