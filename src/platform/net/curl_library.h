#pragma once
// libcurl, opened with the first download rather than with the program. The library brings TLS,
// Kerberos, LDAP, SSH and RTMP libraries with it; linked into the program, every run would load and
// bind them before main, though most runs download nothing (about 9 ms of each run's fixed cost).
#include <memory>
#include <string>

#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;

    // None, with the reason, when no libcurl is found or one lacks a function.
    static std::unique_ptr<CurlLibrary> open(std::string& outError);
    ~CurlLibrary() = default;  // the library stays loaded (see SharedLibrary): its TLS libraries leave exit handlers
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    CurlLibrary() = default;
};

}  // namespace engine
