#pragma once
// File handling for the settings file, the add-on registration and the Wine registry.
// Every failure comes back as a one-line message for the status line; nothing throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bremora {

// The entry of `folder` named `name` with letter case ignored, as the files were named on
// a case-blind file system; the exact spelling wins over other spellings. nullopt when
// there is none or the folder cannot be listed.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

// The whole file as bytes into `bytes`; "" on success, else a message.
std::string readFileBytes(const std::filesystem::path& file, std::string& bytes);

// Writes `bytes` into `temporary`, readable and writable by the owner only, flushes it to
// disk and renames it over `target`, then flushes the folder, so that `target` is always
// either the old file or the whole new one, even after a power cut. A `target` that is a
// symbolic link stays one: the file it leads to is replaced, through a temporary of the
// same name beside that file, keeping that file's group and mode; a link to a file that
// the program's user does not own is refused, with a message that says so. "" on
// success, else a message; on failure `target` is
// untouched. Without `flushToDisk` the two flushes are left out: the replacement is still
// atomic for every reader, and a crash of the program cannot tear it, but after a power
// cut the file may be found damaged, which its reader must then detect. A file made anew
// gets `newFileMode` less the umask: the owner's alone unless the caller says otherwise.
std::string replaceFilePrivately(const std::filesystem::path& target,
                                 const std::filesystem::path& temporary, std::string_view bytes,
                                 bool flushToDisk = true, unsigned newFileMode = 0600);

// Appends `bytes` to `file`, which must exist and must not be a link; false when they
// could not all be written.
bool appendFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace bremora
