#pragma once
// Where liveries live on the device, under the persistent data directory: one folder per coach model and
// "Others" for the company signboards. Players copy files there by hand, so these strings are an outside
// interface; the skin library reads the folders and the pack download writes into them.

#include <array>
#include <string_view>

namespace sefer::skins {

inline constexpr std::string_view Fortliner = "/Skins/Fortliner/";
inline constexpr std::string_view Travel = "/Skins/Travel/";
inline constexpr std::string_view Serta = "/Skins/Serta/";
inline constexpr std::string_view Starcity = "/Skins/Starcity/";
inline constexpr std::string_view Others = "/Skins/Others/";

/// The model folders in the order the library loads them, each with its coach model's name.
struct ModelFolder {
    std::string_view model;
    std::string_view folder;
};
inline constexpr std::array<ModelFolder, 4> kModelFolders = {{
    {"Fortliner", Fortliner},
    {"Travel", Travel},
    {"Serta", Serta},
    {"Starcity", Starcity},
}};

/// Substrings of a file path in "Others" that make it the long or the short company signboard.
inline constexpr std::string_view kFirmalarUzun = "FirmalarUzun";
inline constexpr std::string_view kFirmalarKisa = "FirmalarKisa";

/// The folder a downloaded livery of this pack-list name is saved in: the first model named in it, in
/// the order Fortliner, Travel, Serta, Starcity, else "Others".
std::string_view folderForPackName(std::string_view name);

} // namespace sefer::skins
