#pragma once
// Writes a file below a root folder (the persistent data directory) so that a failure half-way never
// leaves a partial file or destroys the one there before, and a symbolic link planted below the root
// never carries the write elsewhere. Used by the pack download for every livery it saves and for the
// starter companies' liveries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Writes `bytes` to root/folders[0]/…/folders[n-1]/name; nothing when it succeeded, else why not.
/// Folders below the root are made when missing; one that is a symbolic link (or not a folder) stops
/// the write. The bytes go first to a temporary file in the folder above the last one, where no reader
/// of that last folder sees it, are all handed to the system, and only then renamed over `name`: the old
/// file stays whole until that moment, and a symbolic link in its place is replaced, never followed.
/// A failed write removes its temporary file. `folders` must hold at least one name.
std::optional<std::string> writeFileBelow(const std::filesystem::path& root,
                                          const std::vector<std::string>& folders, const std::string& name,
                                          std::span<const std::uint8_t> bytes);

/// What writeNewFileBelow() did.
enum class NewFileOutcome {
    Written, ///< the file is there now, whole
    Exists,  ///< something already had the name; it is left as it is
    Failed,  ///< nothing was written (the error says why)
};
struct NewFileResult {
    NewFileOutcome outcome = NewFileOutcome::Failed;
    std::string error;
};

/// As writeFileBelow(), but never replaces anything that has the name already (a file, a folder, a
/// link): the whole file appears under the name at once, or nothing does.
NewFileResult writeNewFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                const std::string& name, std::span<const std::uint8_t> bytes);

/// The entries of root/folders[0]/…/folders[n-1], reached without following a symbolic link below the
/// root (the root itself may be one).
struct FolderFiles {
    bool found = false;             ///< the folder is there (a missing one is no error)
    std::vector<std::string> files; ///< regular files, by name in byte order
    std::vector<std::string> links; ///< symbolic links, never followed, by name
    std::string error;              ///< why the folder could not be read (a link or a file in its place)
};
FolderFiles listFilesBelow(const std::filesystem::path& root, const std::vector<std::string>& folders);

/// Opens root/folders…/name for reading, following no symbolic link below the root, the file itself
/// included; -1 with `error` set when it cannot. Opened without blocking, so that a pipe or a device in
/// a file's place never stops the reader: the caller checks that it is a regular file.
int openFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                  const std::string& name, std::string& error);

/// Removes root/folders…/name, reached without following a link below the root (a link is removed
/// itself, never what it points at); false when nothing was removed.
bool removeFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                     const std::string& name);

} // namespace engine
