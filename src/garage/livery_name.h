#pragma once
// The file-name rule that names a livery from its file's path: the text between the first and the
// second '-' (or up to the end), cut at its first '.'. "/Skins/Travel/Travel-Ornek.jpg" gives "Ornek".
// The path is taken from the skin folder on ("/Skins/<model>/<file>"), without the data directory in
// front: a '-' in the player's home folder ("/home/ali-veli/…") must not rename every livery.

#include <optional>
#include <string>
#include <string_view>

namespace sefer {

/// The livery name of the file at `skinPath` ("/Skins/Travel/Travel-Ornek.jpg"); nothing when it holds
/// no '-' at all.
std::optional<std::string> liveryNameOf(std::string_view skinPath);

} // namespace sefer
