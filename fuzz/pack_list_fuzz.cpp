// Any bytes as a skin pack list: read into the table, and every name the file-name rule lets through
// must make a file directly inside the skin folder. Traps on a broken promise of the parser or the rule.

#include "garage/pack_list.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

std::string joined(const sefer::SkinTable& table) {
    std::string out;
    for (const auto& [name, address] : table.entries()) {
        if (!out.empty())
            out += '*';
        out += name + '*' + address;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t stars = 0;
    for (char c : text)
        stars += c == '*';
    check(sefer::splitPackFields(text).size() == stars + 1);
    (void)sefer::packListSizeProblem(text, 0, 1000);

    sefer::SkinTable table;
    const auto fault = sefer::readPackList(text, table);
    // A list read to its end gives back its own text; one that stopped keeps only a head of it.
    if (!fault)
        check(joined(table) == text);
    else
        check(text.starts_with(joined(table)));

    const std::filesystem::path folder = "/skins";
    for (const auto& [name, address] : table.entries()) {
        check(table.find(name) != nullptr && *table.find(name) == address);
        const std::string fetched = sefer::packAddress(address);
        check(fetched == address || fetched == "file://" + address);
        if (sefer::packNameProblem(name))
            continue;
        check(!name.empty() && name.size() <= sefer::kMaxPackNameBytes);
        for (unsigned char c : name)
            check(c >= 0x20 && c != 0x7F);
        const std::string file = name + ".jpg";
        const std::filesystem::path where = folder / file;
        check(where.parent_path() == folder);
        check(where.filename() == file);
        check(where.lexically_normal() == where);
    }
    return 0;
}
