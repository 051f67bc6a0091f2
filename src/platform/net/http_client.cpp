/*
 * Runs HTTP GETs on one worker thread through libcurl's multi interface. get() checks the address,
 * queues the request and wakes the worker, whose loop starts queued requests, moves data, collects
 * ended transfers, drops cancelled ones and then sleeps in the poll. Requests end in
 * finishRequest(), which runs the callback and then sets mDone; that release store makes the
 * response visible to a thread that sees done(). The mutex guards the queue and the stop flag,
 * while the running transfers belong to the worker thread alone.
 */
#include "http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <deque>
#include <map>
#include <thread>

#include "platform/runtime/system.h"

namespace engine {

// One running transfer and what its callbacks need. Outside the anonymous namespace because the
// worker, a member type of the client, holds them.
struct HttpTransfer {
    // Shared with the caller, so the response has a home even if the caller drops its request
    // early.
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    // Tells end() that keepBody() refused the data because of the cap; libcurl itself reports just
    // a write error.
    bool overCap = false;
    // libcurl writes into this array, so the transfer must keep its address until the easy handle
    // is cleaned up.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = HttpTransfer;

constexpr int kPollMsBusy = 50;    // how soon a cancelled transfer is noticed
constexpr int kPollMsIdle = 1000;  // nothing running: sleep until a wake-up
constexpr const char* kWebSchemes = "http,https";

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::vector<std::uint8_t>& body = transfer.request->response().body;
    // Gives up at the next piece of data, without waiting for dropCancelled().
    if (transfer.request->cancelled()) return 0;
    // Comparing with the room left avoids a sum that could overflow. With a cap of 100 and 90
    // bytes kept, a piece of 11 is refused whole.
    if (bytes > transfer.maxBodyBytes - body.size()) {  // body.size() never exceeds the cap
        transfer.overCap = true;
        return 0;  // any count but `bytes` ends the transfer
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

void allowWebSchemesOnly(CURL* easy) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85: protocols by name
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
    // Redirects have their own list, so both must be set to keep a server from sending the
    // transfer to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

}  // namespace

struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;
    // The limits are stored by value, since the caller's may be gone when the worker gets to them.
    std::deque<std::pair<std::shared_ptr<HttpRequest>, HttpLimits>> queued;
    bool stopping = false;
    // Keyed by the easy handle because that is what libcurl's messages name.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::thread thread;

    Worker() : multi(curl_multi_init()) {
        // Started in the constructor body, when the members that run() uses are ready.
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        // A wake-up sent while the worker is not polling makes its next poll return at once, so
        // the stop is not missed. The multi handle may be freed only after the join.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void submit(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
        {
            std::lock_guard lock(mutex);
            queued.emplace_back(std::move(request), limits);
        }
        curl_multi_wakeup(multi);
    }

    void run() {
        for (;;) {
            if (!startQueued()) break;
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            collectFinished();
            dropCancelled();
            // Returns early on network activity or a wake-up. cancel() only sets a flag and wakes
            // nobody, hence the short wait while transfers run.
            curl_multi_poll(multi, nullptr, 0, running.empty() ? kPollMsIdle : kPollMsBusy, nullptr);
        }
        // Stopping: whatever is left ends as cancelled, so nobody waits on it.
        for (auto& [easy, transfer] : running) {
            // Marked first, so that end() reports "cancelled" and not a libcurl error.
            transfer->request->cancel();
            curl_multi_remove_handle(multi, easy);
            end(*transfer, CURLE_ABORTED_BY_CALLBACK);
        }
        running.clear();
        std::lock_guard lock(mutex);
        // These never got a libcurl handle, so they skip end() and go straight to finishRequest().
        for (auto& [request, limits] : queued) {
            request->cancel();
            finishRequest(*request);
        }
        queued.clear();
    }

    // Adds the queued requests to the transfer set; false once the client is being destroyed.
    bool startQueued() {
        std::deque<std::pair<std::shared_ptr<HttpRequest>, HttpLimits>> taken;
        {
            std::lock_guard lock(mutex);
            // Checked before the swap, so that requests still queued stay there for run() to
            // finish.
            if (stopping) return false;
            // The queue is emptied in one step and set up outside the lock, so get() does not wait
            // for libcurl.
            taken.swap(queued);
        }
        for (auto& [request, limits] : taken) start(std::move(request), limits);
        return true;
    }

    void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->maxBodyBytes = limits.maxBodyBytes;
        CURL* easy = curl_easy_init();
        if (!easy) {
            transfer->request->response().error = "could not start a transfer";
            finishRequest(*transfer->request);
            return;
        }
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->request->mUrl.c_str());
        allowWebSchemesOnly(easy);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
        // curl_easy_setopt is variadic, so the value must have exactly the type libcurl reads.
        // This option stops a body whose announced length is over the cap; keepBody() catches the
        // ones that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        // Keeps libcurl from using signals for time limits, which is needed in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700  // 7.87: a cancelled lookup does not hold the worker
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
        // Loopback hosts are reached directly even when the environment names a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "farmsim/1.0");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // what libcurl can decode; the cap counts decoded bytes
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
        // The pointer stays good after the move into `running`, because the move passes on
        // ownership and not the object.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            // The transfer is not in `running` yet, so it is ended here and freed on return.
            end(*transfer, CURLE_FAILED_INIT);
            return;
        }
        running.emplace(easy, std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto it = running.find(message->easy_handle);
            if (it == running.end()) continue;
            curl_multi_remove_handle(multi, it->first);
            end(*it->second, message->data.result);
            running.erase(it);
        }
    }

    // A silent server sends nothing for keepBody() to refuse, so this sweep is what ends a
    // cancelled transfer that has stalled.
    void dropCancelled() {
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->request->cancelled()) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            end(*it->second, CURLE_ABORTED_BY_CALLBACK);
            it = running.erase(it);
        }
    }

    // Fills in the response from the ended transfer and hands the request back.
    static void end(Transfer& transfer, CURLcode code) {
        HttpRequest& request = *transfer.request;
        HttpResponse& response = request.response();
        if (transfer.easy) {
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            const char* type = nullptr;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) {
                response.contentType = type;
            }
        }
        // The order matters: a cancel or a full body also arrives as a libcurl error, so the
        // precise reasons are tested before the general one.
        if (request.cancelled()) {
            response.error = "cancelled";
        } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the response is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // libcurl may leave the buffer empty; the general text for the code then stands in.
            response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.ok = true;
        }
        // Part of a body or a server's error page is dropped, so the callback does not take it for
        // the wanted data.
        if (!response.ok) response.body.clear();
        if (transfer.easy) curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
        finishRequest(request);
    }

    static void finishRequest(HttpRequest& request) {
        if (request.mOnWorker) {
            // An exception leaving the thread function would end the program, so a std::exception
            // becomes a failed response instead.
            try {
                request.mOnWorker(request.response());
            } catch (const std::exception& e) {
                request.response().ok = false;
                request.response().error = e.what();
            }
        }
        // Must come last: from here on the frame may read the response.
        request.mDone.store(true, std::memory_order_release);
    }
};

bool isLoopbackAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string host = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // Handled before the port is cut off, because an IPv6 address has colons of its own.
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

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() {
    // The worker must have stopped before libcurl's global state is torn down.
    mWorker.reset();
    curl_global_cleanup();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, const HttpLimits& limits,
                                             std::function<void(HttpResponse&)> onWorker) {
    auto request = std::make_shared<HttpRequest>();
    request->mUrl = url;
    request->mOnWorker = std::move(onWorker);
    if (!SystemServices::isWebAddress(url)) {
        request->response().error = "not an http or https address";
        // No worker is involved, so a given callback runs here, on the calling thread, with ok
        // still false.
        Worker::finishRequest(*request);
        return request;
    }
    if (limits.loopbackOnly && !isLoopbackAddress(url)) {
        request->response().error = "headless runs download from this machine only";
        Worker::finishRequest(*request);
        return request;
    }
    {
        // Two threads making the first request together must not each start a worker.
        std::lock_guard lock(mStartMutex);
        if (!mWorker) mWorker = std::make_unique<Worker>();
    }
    mWorker->submit(request, limits);
    return request;
}

}  // namespace engine
