#include "core/config/file_access.h"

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

std::string replaceFilePrivately(const fs::path& target, const fs::path& temporary,
                                 std::string_view bytes) {
    std::error_code ec;
    // A leftover from an interrupted save goes first, so that a link planted under that
    // name is never written through.
    fs::remove(temporary, ec);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        return "Cannot write " + temporary.string();
    // The file holds the FTP password; it is still empty while other users could read it.
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);
    if (!ec) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
    }
    out.close();
    if (ec || out.fail()) {
        fs::remove(temporary, ec);
        return "Cannot write " + temporary.string();
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return "Cannot replace " + target.string();
    }
    return {};
}

}  // namespace bremora
