#pragma once
// Where liveries live on the device, under the persistent data directory: one folder per coach model and
// "Others" for the company signboards. Players copy files there by hand, so these strings are an outside
// interface; the skin library reads the folders and the pack download writes into them.

#include <string>
#include <string_view>
#include <vector>

namespace sefer::skins {

/// The company signboards' folder; each coach model's own folder is its `skinFolder`
/// (state/coach_models.h), loaded in the order of coachModels().
inline constexpr std::string_view Others = "/Skins/Others/";

/// Substrings of a file path in "Others" that make it the long or the short company signboard.
inline constexpr std::string_view kFirmalarUzun = "FirmalarUzun";
inline constexpr std::string_view kFirmalarKisa = "FirmalarKisa";

/// A skin folder ("/Skins/Serta/") as the folders below the data directory: {"Skins", "Serta"}.
std::vector<std::string> folderParts(std::string_view skinFolder);

/// The folder a downloaded livery of this pack-list name is saved in: that of the first model named in
/// it, in the order of coachModels(), else "Others".
std::string_view folderForPackName(std::string_view name);

} // namespace sefer::skins
