/*
 * Loads libcurl at run time and fills a table of function pointers from it. The caller gets either
 * a table with each listed function bound or null with a reason in outError.
 */
#include "curl_library.h"

#include "platform/core/shared_library.h"

namespace engine {

std::unique_ptr<CurlLibrary> CurlLibrary::open(std::string& outError) {
    // The run-time name on Linux, the packaged one on Android (and the development link on Linux).
#if defined(__ANDROID__)
    const auto files = {"libcurl.so"};
#else
    const auto files = {"libcurl.so.4", "libcurl.so"};
#endif
    std::string reason;
    std::optional<SharedLibrary> so = SharedLibrary::open(files, reason);
    if (!so) {
        outError = std::string("no HTTP library (") + *files.begin() + "): " + reason;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<CurlLibrary> library(new CurlLibrary());
    CurlLibrary& l = *library;
    // The names are plain strings, so the compiler cannot tell when one is paired with the wrong
    // field.
    so->bind("curl_global_init", l.globalInit);
    so->bind("curl_global_cleanup", l.globalCleanup);
    so->bind("curl_easy_init", l.easyInit);
    so->bind("curl_easy_setopt", l.easySetopt);
    so->bind("curl_easy_getinfo", l.easyGetinfo);
    so->bind("curl_easy_cleanup", l.easyCleanup);
    so->bind("curl_easy_strerror", l.easyStrerror);
    so->bind("curl_multi_init", l.multiInit);
    so->bind("curl_multi_cleanup", l.multiCleanup);
    so->bind("curl_multi_add_handle", l.multiAddHandle);
    so->bind("curl_multi_remove_handle", l.multiRemoveHandle);
    so->bind("curl_multi_perform", l.multiPerform);
    so->bind("curl_multi_poll", l.multiPoll);
    so->bind("curl_multi_wakeup", l.multiWakeup);
    so->bind("curl_multi_info_read", l.multiInfoRead);
    // Failed lookups are gathered by `so` and checked once, after the last bind.
    if (!so->missing().empty()) {
        outError = "the HTTP library has no " + so->missing();
        return nullptr;
    }
    // `so` ends with this function, but the pointers stay valid because the library remains
    // loaded.
    return library;
}

}  // namespace engine
