#pragma once
// The lock that keeps a second program off a program folder: an exclusive flock on
// "bremora.lock" there, held as long as this object lives. The system lets go of it
// when the process ends, however it ends, so a killed program's lock is taken over.
// The file is never removed: a removed file could be locked by one starter while the
// next locks a new one of the same name.
#include <filesystem>
#include <functional>
#include <string>

namespace bremora::gui {

class ProgramFolderLock {
  public:
    ProgramFolderLock() = default;
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    enum class Outcome {
        Held,         // this program holds the folder now
        HeldByOther,  // another program does; refusalText() says which
        NotLockable,  // the file could not be opened or locked; failureText() says why
    };
    Outcome take(const std::filesystem::path& folder);

    const std::string& refusalText() const { return refusal_; }
    const std::string& failureText() const { return failure_; }

  private:
    int fd_ = -1;
    std::string refusal_;
    std::string failure_;
};

// Start-up's step: takes `lock` on `folder`; false, after `refused` has been given the
// text, when another program holds it. A folder that cannot be locked at all (a file
// system without locks) is said on standard error and run on, as before.
bool takeProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder,
                       const std::function<void(const std::string&)>& refused);

}  // namespace bremora::gui
