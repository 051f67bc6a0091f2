#include "curl_library.h"

#include <SDL.h>

namespace engine {

namespace {

// The names the library goes by where the game runs: the run-time name on Linux, the packaged one
// on Android (and the development link on Linux).
#if defined(__ANDROID__)
constexpr const char* kCurlLibraryFiles[] = {"libcurl.so"};
#else
constexpr const char* kCurlLibraryFiles[] = {"libcurl.so.4", "libcurl.so"};
#endif

template <class Function>
void bindCurl(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!out && missing.empty()) missing = name;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::open(std::string& outError) {
    void* h = nullptr;
    for (const char* file : kCurlLibraryFiles) {
        if ((h = SDL_LoadObject(file))) break;
    }
    if (!h) {
        outError = std::string("no HTTP library (") + kCurlLibraryFiles[0] + "): " + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<CurlLibrary> library(new CurlLibrary());
    CurlLibrary& l = *library;
    std::string missing;
    bindCurl(h, "curl_global_init", l.globalInit, missing);
    bindCurl(h, "curl_global_cleanup", l.globalCleanup, missing);
    bindCurl(h, "curl_easy_init", l.easyInit, missing);
    bindCurl(h, "curl_easy_setopt", l.easySetopt, missing);
    bindCurl(h, "curl_easy_getinfo", l.easyGetinfo, missing);
    bindCurl(h, "curl_easy_cleanup", l.easyCleanup, missing);
    bindCurl(h, "curl_easy_strerror", l.easyStrerror, missing);
    bindCurl(h, "curl_multi_init", l.multiInit, missing);
    bindCurl(h, "curl_multi_cleanup", l.multiCleanup, missing);
    bindCurl(h, "curl_multi_add_handle", l.multiAddHandle, missing);
    bindCurl(h, "curl_multi_remove_handle", l.multiRemoveHandle, missing);
    bindCurl(h, "curl_multi_perform", l.multiPerform, missing);
    bindCurl(h, "curl_multi_poll", l.multiPoll, missing);
    bindCurl(h, "curl_multi_wakeup", l.multiWakeup, missing);
    bindCurl(h, "curl_multi_info_read", l.multiInfoRead, missing);
    if (!missing.empty()) {
        outError = "the HTTP library has no " + missing;
        return nullptr;
    }
    return library;
}

}  // namespace engine
