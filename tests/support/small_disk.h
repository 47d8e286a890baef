#pragma once
// A full disk for a test: a small tmpfs mounted over a folder, seen only by a child
// process. The child gets a mount namespace of its own (inside a user namespace of its
// own where the test is not run as root), so the mount never shows outside it and goes
// with it, whatever the scenario does.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace bremora::testing {

namespace small_disk_detail {

inline bool writeText(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The child's own view of the mounts, with the tmpfs over `folder`.
inline bool mountSmallDisk(const std::filesystem::path& folder, std::size_t bytes) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // The same user and group inside, so that the files belong to the test.
        if (!writeText("/proc/self/setgroups", "deny") ||
            !writeText("/proc/self/uid_map",
                       std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map",
                       std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

}  // namespace small_disk_detail

// Runs `scenario` in a child that sees a tmpfs of `bytes` over `folder` (which must
// exist). The scenario returns "" when all went as expected, else what did not. nullopt
// when the system gives a test no mount namespace; otherwise "" or the failure.
inline std::optional<std::string> onSmallDisk(const std::filesystem::path& folder,
                                              std::size_t bytes,
                                              const std::function<std::string()>& scenario) {
    constexpr int kNoNamespace = 77;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        ::close(channel[0]);
        if (!small_disk_detail::mountSmallDisk(folder, bytes))
            ::_exit(kNoNamespace);
        std::string failure;
        try {
            failure = scenario();
        } catch (const std::exception& error) {
            failure = std::string("threw: ") + error.what();
        }
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], failure.data(), failure.size());
        // Straight out: nothing of the parent's (its folders, its test state) is cleaned up.
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string failure;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        failure.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace)
        return std::nullopt;
    if (!WIFEXITED(status))
        return "the child died of signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0 && failure.empty())
        return "the child failed without saying why";
    return failure;
}

// Fills the free room of the folder's file system with one file.
inline void fillDisk(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // The last partial block.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

}  // namespace bremora::testing
