#pragma once
// libcurl, opened when the first upload starts rather than when the program does: most
// stations upload a page a few times an hour or never, and libcurl brings its TLS, SSH,
// LDAP and Kerberos libraries with it, several megabytes that would otherwise sit in
// memory and in the start-up time of every run.
#include <curl/curl.h>

namespace bremora::gui {

// The libcurl functions the upload uses.
struct CurlLibrary {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    void (*easyCleanup)(CURL*);
};

// Opens libcurl and initialises it, once, on first call from any thread; null when it
// cannot be opened (then no upload can be made). Calls after the first return the same.
const CurlLibrary* curlLibrary();

}  // namespace bremora::gui
