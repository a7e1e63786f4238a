#include "garage/pack_list.h"

namespace sefer {

const std::string* SkinTable::find(std::string_view name) const {
    for (const Entry& e : m_entries)
        if (e.first == name)
            return &e.second;
    return nullptr;
}

bool SkinTable::add(std::string name, std::string address) {
    if (contains(name))
        return false;
    m_entries.emplace_back(std::move(name), std::move(address));
    return true;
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
    std::vector<std::string> fields = splitPackFields(text);
    for (std::size_t i = 0; i < fields.size(); i += 2) {
        if (i + 1 >= fields.size())
            return "the name '" + fields[i] + "' has no address (an odd number of fields)";
        if (!table.add(fields[i], fields[i + 1]))
            return "the name '" + fields[i] + "' is already in the table";
    }
    return std::nullopt;
}

std::optional<std::string> packNameProblem(std::string_view name) {
    if (name.empty())
        return "the name is empty";
    if (name.size() > kMaxPackNameBytes)
        return "the name is longer than " + std::to_string(kMaxPackNameBytes) + " bytes";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (name.find("..") != std::string_view::npos)
        return "the name holds \"..\"";
    for (std::size_t i = 0; i < name.size(); ++i) {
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
    if (address.find("http") != std::string_view::npos)
        return std::string(address);
    return "file://" + std::string(address);
}

} // namespace sefer
