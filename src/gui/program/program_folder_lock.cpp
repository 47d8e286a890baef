/*
 * Takes the instance lock on a program folder. take opens or creates the lock file and tries a
 * non-blocking exclusive flock; on success it keeps the descriptor open and writes this process's
 * pid and start time into the file. When another process holds the lock, take reads that holder's
 * text, retrying briefly, to build a refusal message. takeProgramFolder maps the three outcomes to
 * going on or stopping.
 */
#include "gui/program/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include "core/config/instance_lock.h"
#include "gui/program/system_clock.h"

namespace bremora::gui {

namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    // Reads from offset zero with pread and stops at end of file, on an error, or once 4096 bytes
    // or more have been gathered.
    for (off_t at = 0; text.size() < 4096;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

}  // namespace

ProgramFolderLock::~ProgramFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

ProgramFolderLock::Outcome ProgramFolderLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kInstanceLockFile;
    // O_NOFOLLOW makes the open fail when the lock path itself is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure_ = path.string() + ": " + std::strerror(errno);
        return Outcome::NotLockable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Only EWOULDBLOCK means another holder; any other flock failure counts as a folder that
        // cannot be locked.
        if (error != EWOULDBLOCK) {
            failure_ = path.string() + ": " + std::strerror(error);
            ::close(fd);
            return Outcome::NotLockable;
        }
        // The holder writes who it is right after it locks: give it a moment to.
        std::optional<InstanceHolder> holder = parseInstanceLock(readAll(fd));
        // Up to ten retries 50 ms apart, about half a second in all, until the holder's text
        // parses.
        for (int wait = 0; !holder && wait < 10; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            holder = parseInstanceLock(readAll(fd));
        }
        ::close(fd);
        refusal_ = instanceRefusedText(folder.string(), holder);
        return Outcome::HeldByOther;
    }
    // The descriptor stays open until destruction, because closing it would release the flock.
    fd_ = fd;
    const std::string text = instanceLockText({static_cast<long>(::getpid()), SystemClock().now()});
    // Whatever a killed holder left is replaced.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        std::cerr << "Bremora: " << path.string() << ": " << std::strerror(errno) << std::endl;
    return Outcome::Held;
}

bool takeProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder,
                       const std::function<void(const std::string&)>& refused) {
    switch (lock.take(folder)) {
        case ProgramFolderLock::Outcome::Held:
            return true;
        case ProgramFolderLock::Outcome::HeldByOther:
            refused(lock.refusalText());
            return false;
        case ProgramFolderLock::Outcome::NotLockable:
            std::cerr << "Bremora: cannot lock the program folder, " << lock.failureText()
                      << "; running on without" << std::endl;
            // Running on unlocked is allowed here; only a live holder stops start-up.
            return true;
    }
    return true;
}

}  // namespace bremora::gui
