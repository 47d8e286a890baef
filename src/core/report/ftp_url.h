#pragma once
// Where the web page goes: the FTP URL of an upload, built so that nothing from the
// settings can carry a user, a path or another scheme into it.
#include <optional>
#include <string>

#include "core/report/web_uploader.h"

namespace bremora {

// ftp://host/dir/parts/name with every directory part and the name percent-encoded; an
// absolute directory starts with %2F, which FTP clients take from the server's root
// rather than from the login folder. nullopt when the host is not a plain host name,
// IPv4 or bracketed IPv6 address with an optional ":port", or the name is empty.
std::optional<std::string> ftpUploadUrl(const WebUpload& upload);

}  // namespace bremora
