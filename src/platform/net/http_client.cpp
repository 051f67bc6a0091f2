/*
 * Runs HTTP GETs on one worker thread through libcurl's multi interface. HttpClient::get answers
 * an unacceptable address itself with an already finished request, opens libcurl on first need and
 * queues the rest. The worker moves queued requests into its transfer set, drives them and ends
 * each one by filling in the response, running the request's callback and only then setting the
 * done flag. The queue and the stop flag are shared under the worker's mutex; the set of running
 * transfers belongs to the worker thread. The worker must be gone before libcurl's global cleanup.
 */
#include "http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <deque>
#include <map>
#include <thread>

#include "curl_library.h"
#include "platform/system/system.h"

namespace engine {

// One running transfer and what its callbacks need. Outside the anonymous namespace because the
// worker, a member type of the client, holds them.
struct HttpTransfer {
    // Shared with the caller, who may drop the request at any moment while callbacks still write
    // to it.
    std::shared_ptr<HttpRequest> request;
    const CurlLibrary* curl = nullptr;
    // Owned by the transfer: end() cleans it up and sets it back to null.
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    // Tells end() that keepBody stopped the transfer on purpose; libcurl itself would report just
    // a write error.
    bool overCap = false;
    std::string refusedHop;  // a hop off this machine that a loopback-only transfer would not make
    // libcurl keeps a pointer to this buffer, so the transfer lives on the heap, where its address
    // stays the same when the unique_ptr moves into the map.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = HttpTransfer;

constexpr int kPollMsBusy = 50;    // how soon a cancelled transfer is noticed
constexpr int kPollMsIdle = 1000;  // nothing running: sleep until a wake-up
constexpr const char* kWebSchemes = "http,https";
constexpr const char* kThisMachineOnly = "headless runs download from this machine only";

// libcurl's write callback, run on the worker thread inside multiPerform, once per piece of the
// body.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::vector<std::uint8_t>& body = transfer.request->response().body;
    if (transfer.request->cancelled()) return 0;
    // Subtracting from the cap cannot overflow as adding to the size could. With a cap of 1000 and
    // 900 bytes kept, a piece of 100 still fits and one of 101 ends the transfer.
    if (bytes > transfer.maxBodyBytes - body.size()) {  // body.size() never exceeds the cap
        transfer.overCap = true;
        return 0;  // any count but `bytes` ends the transfer
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// Looks at the resolved address, not the name, so a host name that resolves to another machine is
// caught here.
bool isLoopbackSocket(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    if (address.sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

// For a transfer that may reach this machine only: every connection it opens, the first and each
// redirect's, is checked before a packet leaves. The address of the hop (curl's effective address
// by now) must pass the same rule as the first, and the socket must go to a loopback address.
curl_socket_t openLoopbackSocket(void* user, curlsocktype /*purpose*/, curl_sockaddr* address) {
    auto& transfer = *static_cast<Transfer*>(user);
    const char* url = nullptr;
    transfer.curl->easyGetinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url);
    const std::string hop = url ? url : "";
    if (!isLoopbackAddress(hop) || !isLoopbackSocket(address->addr)) {
        transfer.refusedHop = hop;
        return CURL_SOCKET_BAD;
    }
    // This callback replaces libcurl's own socket creation, so an accepted hop needs its socket
    // made here.
    return socket(address->family, address->socktype, address->protocol);
}

// Two options are needed: the first covers the requested address, the second the redirects. A
// redirect to another scheme then fails instead of being followed.
void allowWebSchemesOnly(const CurlLibrary& curl, CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: protocols by name
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
#else
    curl.easySetopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

// Android keeps the certificates it trusts in the system's folder, one file per certificate named
// by its hash as OpenSSL reads them, not in the bundle a desktop libcurl is built to look for.
void trustSystemCertificates([[maybe_unused]] const CurlLibrary& curl, [[maybe_unused]] CURL* easy) {
#if defined(__ANDROID__)
    curl.easySetopt(easy, CURLOPT_CAPATH, "/system/etc/security/cacerts");
#endif
}

}  // namespace

// The thread that owns the multi handle and its transfers. Other threads touch `queued` and
// `stopping`, under `mutex`, and call multiWakeup; `running` is used by the worker thread alone
// and needs no lock.
struct HttpClient::Worker {
    const CurlLibrary& curl;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::pair<std::shared_ptr<HttpRequest>, HttpLimits>> queued;
    bool stopping = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;

    // The thread starts in the body, once all members are constructed, because run() uses them at
    // once.
    explicit Worker(const CurlLibrary& library) : curl(library), multi(library.multiInit()) {
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            // The flag is set before the wake-up, so the woken worker finds it in startQueued().
            // The multi handle is cleaned up after the join because the thread works with it until
            // run() returns.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl.multiWakeup(multi);
        thread.join();
        curl.multiCleanup(multi);
    }

    void submit(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
        {
            std::lock_guard lock(mutex);
            queued.emplace_back(std::move(request), limits);
        }
        // Without the wake-up, a new request could wait for the rest of the idle poll, up to 1000
        // ms. A wake-up sent while the worker is not polling makes its next poll return at once,
        // so it is not lost.
        curl.multiWakeup(multi);
    }

    void run() {
        for (;;) {
            if (!startQueued()) break;
            int stillRunning = 0;
            // Does not block: it moves each transfer as far as it can go now. The callbacks above
            // run inside this call.
            curl.multiPerform(multi, &stillRunning);
            collectFinished();
            dropCancelled();
            // Returns early on socket activity or a wake-up. HttpRequest::cancel() only sets a
            // flag and wakes nobody, hence the short limit while transfers run.
            curl.multiPoll(multi, nullptr, 0, running.empty() ? kPollMsIdle : kPollMsBusy, nullptr);
        }
        // Stopping: whatever is left ends as cancelled, so nobody waits on it.
        for (auto& [easy, transfer] : running) {
            // Set before end(), which checks this flag first and so reports the request as
            // cancelled.
            transfer->request->cancel();
            curl.multiRemoveHandle(multi, easy);
            end(*transfer, CURLE_ABORTED_BY_CALLBACK);
        }
        running.clear();
        std::lock_guard lock(mutex);
        // These never got a transfer, so there is no handle to remove; they are finished directly
        // to set their done flag.
        for (auto& [request, limits] : queued) {
            request->cancel();
            finishRequest(*request);
        }
        queued.clear();
    }

    // Adds the queued requests to the transfer set; false once the client is being destroyed.
    bool startQueued() {
        // The swap keeps the lock short: transfers are set up from the local queue, and submit()
        // is not held up meanwhile.
        std::deque<std::pair<std::shared_ptr<HttpRequest>, HttpLimits>> taken;
        {
            std::lock_guard lock(mutex);
            if (stopping) return false;
            taken.swap(queued);
        }
        for (auto& [request, limits] : taken) start(std::move(request), limits);
        return true;
    }

    void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->maxBodyBytes = limits.maxBodyBytes;
        CURL* easy = curl.easyInit();
        if (!easy) {
            // Finished even though nothing ran, or the caller would poll done() forever.
            transfer->request->response().error = "could not start a transfer";
            finishRequest(*transfer->request);
            return;
        }
        transfer->easy = easy;
        transfer->curl = &curl;
        curl.easySetopt(easy, CURLOPT_URL, transfer->request->mUrl.c_str());
        allowWebSchemesOnly(curl, easy);
        trustSystemCertificates(curl, easy);
        curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easySetopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        // Lets a response whose announced length is over the cap fail before its body is read.
        // keepBody still counts what arrives, for bodies of unannounced length or ones that grow
        // when decoded.
        curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        // Keeps libcurl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700  // 7.87: a cancelled lookup does not hold the worker
        curl.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
        // A proxy set in the environment is bypassed for this machine's own addresses.
        curl.easySetopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        if (limits.loopbackOnly) {
            curl.easySetopt(easy, CURLOPT_PROXY, "");  // no proxy could carry a hop elsewhere
            curl.easySetopt(easy, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
            curl.easySetopt(easy, CURLOPT_OPENSOCKETDATA, transfer.get());
        }
        curl.easySetopt(easy, CURLOPT_USERAGENT, "farmsim/1.0");
        curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // what libcurl can decode; the cap counts decoded bytes
        curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
        if (curl.multiAddHandle(multi, easy) != CURLM_OK) {
            // end() cleans up the easy handle and finishes the request; the transfer itself goes
            // when this function returns.
            end(*transfer, CURLE_FAILED_INIT);
            return;
        }
        // Keyed by the easy handle, since that is what libcurl's messages name.
        running.emplace(easy, std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = running.find(message->easy_handle);
            if (it == running.end()) continue;
            curl.multiRemoveHandle(multi, it->first);
            end(*it->second, message->data.result);
            running.erase(it);
        }
    }

    void dropCancelled() {
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->request->cancelled()) {
                ++it;
                continue;
            }
            // The handle has to leave the multi set before end() cleans it up. erase() then
            // supplies the next iterator, as the current one is no longer valid.
            curl.multiRemoveHandle(multi, it->first);
            end(*it->second, CURLE_ABORTED_BY_CALLBACK);
            it = running.erase(it);
        }
    }

    // Fills in the response from the ended transfer and hands the request back.
    void end(Transfer& transfer, CURLcode code) {
        HttpRequest& request = *transfer.request;
        HttpResponse& response = request.response();
        if (transfer.easy) {
            curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            const char* type = nullptr;
            if (curl.easyGetinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
                // The text belongs to the easy handle, so it is copied before the cleanup below.
                response.contentType = type;
            }
        }
        // The specific causes come before libcurl's code. A body over the cap ends with a write
        // error and a refused hop with a failed connection; tested later, both would get libcurl's
        // general text.
        if (request.cancelled()) {
            response.error = "cancelled";
        } else if (!transfer.refusedHop.empty()) {
            response.error = std::string(kThisMachineOnly) + ": refused to follow " + transfer.refusedHop;
        } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the response is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = transfer.errorText[0] ? transfer.errorText : curl.easyStrerror(code);
        } else if (response.status < 200 || response.status > 299) {
            // libcurl counts a completed 404 as a success, so the status is checked separately.
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.ok = true;
        }
        // Drops a partial body or an error page, so a failed response carries no bytes.
        if (!response.ok) response.body.clear();
        if (transfer.easy) curl.easyCleanup(transfer.easy);
        transfer.easy = nullptr;
        finishRequest(request);
    }

    // The single way a request ends. The callback may still change the response, for instance turn
    // `ok` off when decoding fails, and an exception derived from std::exception becomes a failed
    // response.
    static void finishRequest(HttpRequest& request) {
        if (request.mOnWorker) {
            try {
                request.mOnWorker(request.response());
            } catch (const std::exception& e) {
                request.response().ok = false;
                request.response().error = e.what();
            }
        }
        // Must come last: the release pairs with the acquire in done(), so a thread that sees true
        // also sees the response as the callback left it.
        request.mDone.store(true, std::memory_order_release);
    }
};

bool isLoopbackAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    // With no path, query or fragment, the count comes out huge and substr stops at the end of the
    // text.
    std::string host = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // Handled before the cut at the first colon, which would split an IPv6 address. After the
    // bracket only a port may follow, so "[::1]x" is refused.
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost") return true;
    // 127.a.b.c, digits only.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The worker calls through mCurl until it is joined, so it goes before the global cleanup.
    mWorker.reset();
    if (mCurl) mCurl->globalCleanup();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, const HttpLimits& limits,
                                             std::function<void(HttpResponse&)> onWorker) {
    auto request = std::make_shared<HttpRequest>();
    request->mUrl = url;
    request->mOnWorker = std::move(onWorker);
    if (!SystemServices::isWebAddress(url)) {
        // Refused without touching libcurl. finishRequest runs the callback here, on the calling
        // thread.
        request->response().error = "not an http or https address";
        Worker::finishRequest(*request);
        return request;
    }
    if (limits.loopbackOnly && !isLoopbackAddress(url)) {
        request->response().error = kThisMachineOnly;
        Worker::finishRequest(*request);
        return request;
    }
    {
        // Concurrent first calls must not open the library or start the worker twice.
        std::lock_guard lock(mStartMutex);
        // A failed opening is remembered: later requests get the same reason and no new attempt is
        // made.
        if (!mCurl && mCurlError.empty()) {
            mCurl = CurlLibrary::open(mCurlError);
            if (mCurl) mCurl->globalInit(CURL_GLOBAL_DEFAULT);
        }
        if (!mCurl) {
            request->response().error = mCurlError;
            Worker::finishRequest(*request);
            return request;
        }
        if (!mWorker) mWorker = std::make_unique<Worker>(*mCurl);
    }
    mWorker->submit(request, limits);
    return request;
}

}  // namespace engine
