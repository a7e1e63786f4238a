/*
 * Reads a pack list into a table and checks its size, names and addresses. SkinTable keeps the
 * entries in a vector and an index from name to position, which add() changes together.
 * packListSizeProblem() only counts, so it can be asked before readPackList(), which sets no limit
 * of its own. Functions that can refuse return the reason as text, and an empty optional means no
 * objection.
 */
#include "garage/pack_list.h"

#include <algorithm>
#include <cctype>

namespace sefer {

// The pointer leads into m_entries, so a later add() or reserve() may leave it dangling.
const std::string* SkinTable::find(std::string_view name) const {
    const auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

bool SkinTable::add(std::string name, std::string address) {
    // The name is copied into the index because it is moved into m_entries below; the size before
    // that step is the new entry's position.
    if (!m_index.try_emplace(name, m_entries.size()).second)
        return false;
    m_entries.emplace_back(std::move(name), std::move(address));
    return true;
}

void SkinTable::reserve(std::size_t more) {
    m_entries.reserve(m_entries.size() + more);
    m_index.reserve(m_entries.size() + more);
}

std::optional<std::string> packListSizeProblem(std::string_view text, std::size_t held,
                                               std::size_t maxEntries) {
    const std::size_t fields = static_cast<std::size_t>(std::count(text.begin(), text.end(), '*')) + 1;
    // Rounded up, so an unpaired name counts too: "a*b*c" has 2 stars, 3 fields and 2 entries.
    const std::size_t entries = (fields + 1) / 2;
    // Subtracting instead of adding cannot overflow, and the first test keeps the difference from
    // wrapping. With a limit of 10000 and 10 entries, 9990 held names pass and 9991 do not.
    if (entries <= maxEntries && held <= maxEntries - entries)
        return std::nullopt;
    std::string why = "it holds " + std::to_string(entries) + " entries";
    if (held > 0)
        why += " beside the " + std::to_string(held) + " this screen already holds";
    return why + ", more than the " + std::to_string(maxEntries) + " a pack may have";
}

std::vector<std::string> splitPackFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t star = text.find('*'); star != std::string_view::npos; star = text.find('*', from)) {
        fields.emplace_back(text.substr(from, star - from));
        from = star + 1;
    }
    fields.emplace_back(text.substr(from));
    return fields;
}

std::optional<std::string> readPackList(std::string_view text, SkinTable& table) {
    // Pair by pair straight from the text, so that no copy of the whole list is made on the way.
    table.reserve((static_cast<std::size_t>(std::count(text.begin(), text.end(), '*')) + 2) / 2);
    std::size_t from = 0;
    for (;;) {
        const std::size_t nameEnd = text.find('*', from);
        const std::string_view name =
            text.substr(from, nameEnd == std::string_view::npos ? nameEnd : nameEnd - from);
        // A closing star also ends here: in "a*b*" the pair a, b is added, then an empty name is
        // left without an address.
        if (nameEnd == std::string_view::npos)
            return "the name '" + std::string(name) + "' has no address (an odd number of fields)";
        const std::size_t addressEnd = text.find('*', nameEnd + 1);
        const std::string_view address = text.substr(
            nameEnd + 1, addressEnd == std::string_view::npos ? addressEnd : addressEnd - nameEnd - 1);
        if (!table.add(std::string(name), std::string(address)))
            return "the name '" + std::string(name) + "' is already in the table";
        if (addressEnd == std::string_view::npos)
            return std::nullopt;
        from = addressEnd + 1;
    }
}

std::optional<std::string> packNameProblem(std::string_view name) {
    if (name.empty())
        return "the name is empty";
    // Bytes, not letters: 60 letters of two bytes each make 120 and are refused.
    if (name.size() > kMaxPackNameBytes)
        return "the name is longer than " + std::to_string(kMaxPackNameBytes) + " bytes";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (name.find("..") != std::string_view::npos)
        return "the name holds \"..\"";
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Without the cast a signed char would make bytes from 0x80 up negative, and letters
        // outside ASCII would count as control characters.
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c0 = byte < 0x20 || byte == 0x7F;
        // U+0080 … U+009F are encoded as C2 80 … C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c0 || c1)
            return "the name holds a control character";
    }
    return std::nullopt;
}

std::string packAddress(std::string_view address) {
    if (address.find("http") != std::string_view::npos || isFileAddress(address))
        return std::string(address);
    return "file://" + std::string(address);
}

bool isFileAddress(std::string_view address) {
    constexpr std::string_view kFile = "file://";
    if (address.size() < kFile.size())
        return false;
    // kFile is lower case, so folding the address alone is enough; the cast is needed because
    // tolower() is undefined for negative values other than EOF.
    for (std::size_t i = 0; i < kFile.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kFile[i])
            return false;
    return true;
}

} // namespace sefer
