#include "core/util/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <fstream>
#include <iterator>

#include "core/util/text.h"

namespace bremora {

namespace fs = std::filesystem;

std::optional<fs::path> findFileIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec))
        return folder / name;
    const std::string wanted = toUpperAscii(name);
    // Stepped with an error code: a folder that vanishes while listed must not throw.
    for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator();
         entry.increment(ec)) {
        if (toUpperAscii(entry->path().filename().string()) == wanted)
            return entry->path();
    }
    return std::nullopt;
}

std::string readFileBytes(const fs::path& file, std::string& bytes) {
    const std::string failure = "Cannot read " + file.string();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return failure;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return failure;
        // The stream library reports a failed read as an exception.
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad())
            return failure;
        bytes = std::move(text);
        return {};
    } catch (const std::exception&) {
        return failure;
    }
}

namespace {

// write() may take fewer bytes than asked and be interrupted by a signal.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The new name of a renamed file is on disk only once its folder is flushed.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string replaceFilePrivately(const fs::path& target, const fs::path& temporary,
                                 std::string_view bytes, bool flushToDisk, unsigned newFileMode) {
    std::error_code ec;
    // A link is kept: its final target is replaced, through a temporary beside it, since
    // a rename cannot cross into another file system.
    fs::path destination = target;
    fs::path scratch = temporary;
    // The file a link leads to keeps its group and mode. One of another user is not
    // taken over: the new file would be the program user's, and a service run as a more
    // powerful user would rewrite whatever file the link names.
    struct stat linked {};
    bool keepLinked = false;
    if (fs::is_symlink(target, ec)) {
        destination = fs::weakly_canonical(target, ec);
        if (ec)
            return "Cannot replace " + target.string();
        scratch = destination.parent_path() / temporary.filename();
        if (::stat(destination.c_str(), &linked) == 0) {
            if (linked.st_uid != ::geteuid()) {
                return target.filename().string() + " is a link to " + destination.string() +
                       ", a file of another user: not written";
            }
            keepLinked = true;
        }
    }
    // A leftover from an interrupted save goes first, and the new file must not exist
    // yet, so that a link planted under that name is never written through.
    fs::remove(scratch, ec);
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(newFileMode));
    if (fd < 0)
        return "Cannot write " + scratch.string();
    if (keepLinked) {
        // A group the user may not give keeps no group rights: they would go to another.
        const bool grouped = ::fchown(fd, static_cast<uid_t>(-1), linked.st_gid) == 0;
        ::fchmod(fd, linked.st_mode & (grouped ? 0777 : 0707));
    }
    // On disk before the rename, so that a power cut leaves the old file or the whole
    // new one, never an empty one.
    const bool written = writeAll(fd, bytes) && (!flushToDisk || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(scratch, ec);
        return "Cannot write " + scratch.string();
    }
    if (::rename(scratch.c_str(), destination.c_str()) != 0) {
        fs::remove(scratch, ec);
        return "Cannot replace " + target.string();
    }
    if (flushToDisk)
        syncFolder(destination.parent_path());
    return {};
}

bool appendFileBytes(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

}  // namespace bremora
