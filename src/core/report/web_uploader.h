#pragma once
// The FTP upload of the web page, as the core asks for it. The GUI's implementation runs
// the transfer off the user-interface thread and reports back on it.
#include <functional>
#include <string>

namespace bremora {

struct WebUpload {
    std::string host;  // FTP_HOST, "name" or "name:port"
    std::string username;
    std::string password;   // for the server only: never logged or shown
    std::string directory;  // relative to the login folder, or absolute; "" for the login folder
    std::string remoteName;
    std::string bytes;
};

class WebUploader {
  public:
    virtual ~WebUploader() = default;
    // Whether an upload started earlier has not finished yet.
    virtual bool busy() const = 0;
    // Sends `upload.bytes` to `remoteName` in `directory`, creating a missing directory.
    // `done` runs later on the user-interface thread with "" when the server took the whole
    // file, else why not (uploadFailureReason).
    virtual void startUpload(WebUpload upload,
                             std::function<void(const std::string& failure)> done) = 0;
};

}  // namespace bremora
