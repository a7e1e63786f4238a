#include "platform/app/file_below.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

/// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = other.m_fd;
            other.m_fd = -1;
        }
        return *this;
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    /// Hands the descriptor over: this one closes nothing any more.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

/// The folder `name` inside `parent`, made when missing (with `create`); never through a symbolic link.
/// Without `create` a missing folder gives nothing with `missing` set and no error.
std::optional<Descriptor> openFolder(int parent, const std::string& name, const std::string& shown,
                                     std::string& error, bool create = true, bool* missing = nullptr) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder)
            return folder;
        if (errno == ELOOP || errno == ENOTDIR) {
            struct stat status {};
            const bool link =
                ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
            error = shown + (link ? " is a symbolic link, which is not followed" : " is not a folder");
            return std::nullopt;
        }
        if (errno == ENOENT && !create) {
            if (missing)
                *missing = true;
            return std::nullopt;
        }
        if (errno != ENOENT || (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST)) {
            error = systemError("cannot open " + shown);
            return std::nullopt;
        }
    }
    error = "cannot open " + shown;
    return std::nullopt;
}

/// The last of `folders` below `root`, opened for reading without making any or following a link below
/// the root; nothing with `missing` set (and no error) when one of them is not there.
std::optional<Descriptor> openExistingFolders(const std::filesystem::path& root,
                                              const std::vector<std::string>& folders, std::string& error,
                                              bool& missing) {
    missing = false;
    Descriptor current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current) {
        missing = errno == ENOENT;
        if (!missing)
            error = systemError("cannot open " + root.string());
        return std::nullopt;
    }
    std::filesystem::path shown = root;
    for (const std::string& name : folders) {
        shown /= name;
        std::optional<Descriptor> next =
            openFolder(current.get(), name, shown.string(), error, false, &missing);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

NewFileResult writeBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                         const std::string& name, std::span<const std::uint8_t> bytes, bool replace) {
    auto failed = [](std::string why) { return NewFileResult{NewFileOutcome::Failed, std::move(why)}; };
    if (folders.empty())
        return failed("no folder to write into");
    // The root itself may be a link the player chose (a data directory on another disk).
    Descriptor parent(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return failed(systemError("cannot open " + root.string()));
    std::filesystem::path shown = root;
    Descriptor last;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        shown /= folders[i];
        std::string error;
        std::optional<Descriptor> folder =
            openFolder((i == 0 ? parent : last).get(), folders[i], shown.string(), error);
        if (!folder)
            return failed(error);
        if (i > 0)
            parent = std::move(last);
        last = std::move(*folder);
    }
    // With one folder the temporary file sits in the root, beside it.
    const int tempFolder = parent.get();
    const std::string temp = "." + name + ".part";
    const std::filesystem::path target = shown / name;

    // A leftover of an earlier failed write (or anything planted under that name) goes first; O_EXCL
    // then makes sure the file written is a new one of ours and no link.
    ::unlinkat(tempFolder, temp.c_str(), 0);
    Descriptor out(
        ::openat(tempFolder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out)
        return failed(systemError("cannot create a temporary file for " + target.string()));
    auto abandon = [&](const std::string& why) {
        out.reset();
        ::unlinkat(tempFolder, temp.c_str(), 0);
        return failed(why);
    };
    if (!writeAll(out.get(), bytes))
        return abandon(systemError("cannot write " + target.string()));
    // Every byte is with the operating system now (a network file system may report a failed write only
    // at the close), so the file survives the game being killed. It is not synced to the disk itself:
    // that costs milliseconds of the main thread per livery (a minute and more for a big pack) to guard
    // against a power cut, after which a livery can be downloaded again.
    if (::close(out.release()) != 0)
        return abandon(systemError("cannot write " + target.string()));
    if (!replace) {
        // A hard link fails on a name that is taken, whatever it is, and the file system needs no rename
        // flags for it.
        if (::linkat(tempFolder, temp.c_str(), last.get(), name.c_str(), 0) != 0) {
            const bool taken = errno == EEXIST;
            NewFileResult result = abandon(systemError("cannot put " + target.string() + " in place"));
            if (taken)
                result = {NewFileOutcome::Exists, {}};
            return result;
        }
        ::unlinkat(tempFolder, temp.c_str(), 0);
        return {NewFileOutcome::Written, {}};
    }
    if (::renameat(tempFolder, temp.c_str(), last.get(), name.c_str()) != 0)
        return abandon(systemError("cannot put " + target.string() + " in place"));
    return {NewFileOutcome::Written, {}};
}

} // namespace

std::optional<std::string> writeFileBelow(const std::filesystem::path& root,
                                          const std::vector<std::string>& folders, const std::string& name,
                                          std::span<const std::uint8_t> bytes) {
    NewFileResult result = writeBelow(root, folders, name, bytes, true);
    if (result.outcome == NewFileOutcome::Written)
        return std::nullopt;
    return std::move(result.error);
}

FolderFiles listFilesBelow(const std::filesystem::path& root, const std::vector<std::string>& folders) {
    FolderFiles listing;
    bool missing = false;
    std::optional<Descriptor> folder = openExistingFolders(root, folders, listing.error, missing);
    if (!folder)
        return listing;
    listing.found = true;
    // The listing gets a descriptor of its own: closedir closes it.
    DIR* dir = ::fdopendir(folder->release());
    if (!dir) {
        listing.error = systemError("cannot list a folder below " + root.string());
        return listing;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since the listing began
        if (S_ISLNK(status.st_mode))
            listing.links.push_back(name);
        else if (S_ISREG(status.st_mode))
            listing.files.push_back(name);
        errno = 0;
    }
    if (errno != 0)
        listing.error = systemError("listing a folder below " + root.string() + " stopped early");
    ::closedir(dir);
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.links.begin(), listing.links.end());
    return listing;
}

int openFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                  const std::string& name, std::string& error) {
    bool missing = false;
    std::optional<Descriptor> folder = openExistingFolders(root, folders, error, missing);
    if (!folder) {
        if (missing)
            error = "a folder on the way to " + name + " is not there";
        return -1;
    }
    // O_NONBLOCK: a pipe put in a file's place must not stop the reader; the caller checks what it opened.
    const int fd = ::openat(folder->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        error = errno == ELOOP ? name + " is a symbolic link, which is not followed"
                               : systemError("cannot open " + name);
    return fd;
}

bool removeFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                     const std::string& name) {
    std::string error;
    bool missing = false;
    std::optional<Descriptor> folder = openExistingFolders(root, folders, error, missing);
    return folder && ::unlinkat(folder->get(), name.c_str(), 0) == 0;
}

NewFileResult writeNewFileBelow(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                const std::string& name, std::span<const std::uint8_t> bytes) {
    return writeBelow(root, folders, name, bytes, false);
}

} // namespace engine
