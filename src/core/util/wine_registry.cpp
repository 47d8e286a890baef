/*
 * Reads one string value out of the text of a Wine "user.reg" and maps a Windows path onto the
 * prefix's folders. findRegistryString walks the text line by line; each "[...]" line decides
 * whether the lines after it belong to the wanted key, and value lines inside that key go to
 * stringValue. Both names are unescaped by readEscaped before they are compared with case ignored.
 * readUiView32ProgramFolder chains the steps: prefix, file, value, folder.
 */
#include "core/util/wine_registry.h"

#include <cstdlib>
#include <optional>

#include "core/util/file_access.h"
#include "core/util/text.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

// Texts are single-byte: a character beyond that range cannot be kept.
char fromCodePoint(unsigned codePoint) {
    // Code points above 0xFF become "?", as with "\x263a" or octal "\777".
    return codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
}

// Reads an escaped name or string from `pos` up to the first `terminator` that is not
// escaped and leaves `pos` after it; nullopt when the terminator never comes. Wine writes
// "\\", "\"", C-style letters, "\x" with up to four hex digits and octal "\ooo".
std::optional<std::string> readEscaped(std::string_view line, std::size_t& pos, char terminator) {
    std::string out;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == terminator)
            return out;
        // A backslash at the very end of the line is kept as itself.
        if (c != '\\' || pos >= line.size()) {
            out.push_back(c);
            continue;
        }
        const char e = line[pos++];
        switch (e) {
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'e':
                out.push_back('\x1b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case 'x': {
                unsigned code = 0;
                int digits = 0;
                for (; digits < 4 && pos < line.size() && hexDigitValue(line[pos]) >= 0; ++digits) {
                    code = code * 16 + static_cast<unsigned>(hexDigitValue(line[pos++]));
                }
                // "\x" with no hex digit after it stands for the letter x.
                out.push_back(digits == 0 ? 'x' : fromCodePoint(code));
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned code = static_cast<unsigned>(e - '0');
                    // At most three octal digits are read, so "\101" is 65, which is "A".
                    for (int digits = 1;
                         digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                         ++digits) {
                        code = code * 8 + static_cast<unsigned>(line[pos++] - '0');
                    }
                    out.push_back(fromCodePoint(code));
                } else {
                    // Any other escaped character stands for itself, which covers "\\" and "\"".
                    out.push_back(e);
                }
        }
    }
    return std::nullopt;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded, as toUpperAscii leaves every other byte as it is.
    return toUpperAscii(a) == toUpperAscii(b);
}

// A section header "[key\\path] 1700000000": whether it names `keyPath`.
bool headerNames(std::string_view line, std::string_view keyPath) {
    // pos 1 steps over the "["; whatever follows the "]", such as the number, is ignored.
    std::size_t pos = 1;
    const auto name = readEscaped(line, pos, ']');
    return name && sameIgnoringCase(*name, keyPath);
}

// A value line '"name"="text"' or '@="text"' (also the expandable 'str(2):"text"'): its
// text when the name is `valueName` and the value is a string.
std::optional<std::string> stringValue(std::string_view line, std::string_view valueName) {
    std::size_t pos = 0;
    std::string name;
    // front() is safe here, because findRegistryString skips empty lines before calling.
    if (line.front() == '"') {
        pos = 1;
        auto quoted = readEscaped(line, pos, '"');
        if (!quoted)
            return std::nullopt;
        name = std::move(*quoted);
    } else if (line.front() == '@') {
        // The default value "@" leaves the name empty, so it matches only a valueName of "".
        pos = 1;
    } else {
        return std::nullopt;
    }
    if (!sameIgnoringCase(name, valueName) || pos >= line.size() || line[pos] != '=') {
        return std::nullopt;
    }
    std::string_view value = line.substr(pos + 1);
    if (value.starts_with("str(")) {
        const auto colon = value.find("):");
        if (colon == std::string_view::npos)
            return std::nullopt;
        value.remove_prefix(colon + 2);
    }
    // Values of other types, such as "dword:..." or "hex:...", fail here.
    if (value.empty() || value.front() != '"')
        return std::nullopt;
    std::size_t valuePos = 1;
    return readEscaped(value, valuePos, '"');
}

}  // namespace

std::string findRegistryString(std::string_view userRegText, std::string_view keyPath,
                               std::string_view valueName) {
    bool inKey = false;
    while (!userRegText.empty()) {
        const auto end = userRegText.find('\n');
        std::string_view line = userRegText.substr(0, end);
        // A last line without a newline is taken whole; a trailing CR from a Windows line end is
        // dropped next.
        userRegText.remove_prefix(end == std::string_view::npos ? userRegText.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // Each header line decides afresh, so a key that appears twice is searched in both
            // sections, and the first matching value wins.
            inKey = headerNames(line, keyPath);
        } else if (inKey) {
            if (auto value = stringValue(line, valueName))
                return std::move(*value);
        }
    }
    return {};
}

std::string windowsPathToPrefix(std::string_view windowsPath, const fs::path& prefix) {
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return {};
    const char drive = toUpperAscii(windowsPath.substr(0, 1)).front();
    if (!isUpperLetter(drive))
        return {};
    // Worked: "D:\Apps\UIV" becomes "<prefix>/dosdevices/d:/Apps/UIV/", and "C:" alone becomes
    // "<prefix>/drive_c/".
    const fs::path driveFolder =
        drive == 'C'
            ? prefix / "drive_c"
            : prefix / "dosdevices" / std::string{static_cast<char>(drive - 'A' + 'a'), ':'};
    std::string folder = driveFolder.string();
    const std::string rest = replaceAll(windowsPath.substr(2), "\\", "/");
    if (!rest.starts_with('/'))
        folder.push_back('/');
    folder += rest;
    if (!folder.ends_with('/'))
        folder.push_back('/');
    return folder;
}

fs::path winePrefix() {
    // An empty variable counts as unset.
    if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine)
        return wine;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".wine";
    return {};
}

std::string readUiView32ProgramFolder() {
    const fs::path prefix = winePrefix();
    if (prefix.empty())
        return {};
    std::string text;
    // The read's message is dropped: any failure gives "".
    if (!readFileBytes(prefix / "user.reg", text).empty())
        return {};
    const std::string folder = findRegistryString(text, kUiView32SettingsKey, "Program Folder");
    // A value that is present but empty also gives "".
    return folder.empty() ? std::string{} : windowsPathToPrefix(folder, prefix);
}

}  // namespace bremora
