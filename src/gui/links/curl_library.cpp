#include "gui/links/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace bremora::gui {

namespace {

// The library's run-time name, the one its development package links against.
constexpr const char* kLibraryName = "libcurl.so.4";

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary* openCurl() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static CurlLibrary curl{};
    CURLcode (*globalInit)(long) = nullptr;
    const bool found = find(library, "curl_global_init", globalInit) &&
                       find(library, "curl_easy_init", curl.easyInit) &&
                       find(library, "curl_easy_setopt", curl.easySetopt) &&
                       find(library, "curl_easy_perform", curl.easyPerform) &&
                       find(library, "curl_easy_cleanup", curl.easyCleanup);
    // Kept open for the rest of the run: later uploads use it again.
    if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &curl;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    // curl_global_init is not thread-safe: it runs once, before any transfer.
    static std::once_flag opened;
    static const CurlLibrary* curl = nullptr;
    std::call_once(opened, [] { curl = openCurl(); });
    return curl;
}

}  // namespace bremora::gui
