#pragma once
// HTTP GET off the frame thread. One worker thread runs every transfer through libcurl; the frame
// polls a request's `done()` and reads its response once it is set, so a slow or silent server never
// holds a frame. Only http and https are spoken, redirects included, and every transfer has a time
// limit and a cap on the body it keeps.
//
//   auto request = http.get(url, limits);
//   ... each frame: if (request->done()) use(request->response());
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct CurlLibrary;

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long timeoutMs = 10000;               // the whole transfer, redirects included
    std::size_t maxBodyBytes = 4u << 20;  // a longer body fails the request
    long maxRedirects = 5;
    // Headless runs (tests, automation, CI) reach no other machine: an address whose host is not
    // this machine's loopback fails at once, and so does a redirect to one (each hop is checked
    // before it connects, and no proxy is used).
    bool loopbackOnly = false;
};

// Whether the host of an http(s) address is this machine (localhost, 127.0.0.0/8, [::1]).
bool isLoopbackAddress(const std::string& url);

struct HttpResponse {
    bool ok = false;  // a complete 2xx response within the limits
    long status = 0;  // the HTTP status of the last response, 0 when none came
    std::string contentType;
    std::vector<std::uint8_t> body;
    std::string error;  // why it failed, for the log; empty when ok
};

class HttpRequest {
public:
    // Set once the transfer has ended, well or not; `response()` may be read from then on.
    bool done() const { return mDone.load(std::memory_order_acquire); }
    const HttpResponse& response() const { return mResponse; }
    HttpResponse& response() { return mResponse; }
    // Asks the worker to give up; the request then ends as failed ("cancelled").
    void cancel() { mCancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return mCancelled.load(std::memory_order_relaxed); }

private:
    friend class HttpClient;
    std::string mUrl;
    std::function<void(HttpResponse&)> mOnWorker;
    HttpResponse mResponse;
    std::atomic<bool> mDone{false};
    std::atomic<bool> mCancelled{false};
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // cancels what is still running and waits for the worker, which stops at once
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. An address that is not http:// or https:// fails at once (the request comes
    // back already done). `onWorker` runs on the worker thread once the transfer has ended and
    // before `done()` turns true: the place for work too slow for a frame, such as decoding.
    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse&)> onWorker = {});

private:
    struct Worker;
    std::mutex mStartMutex;
    std::unique_ptr<CurlLibrary> mCurl;  // opened with the first request
    std::string mCurlError;              // why it could not be opened
    std::unique_ptr<Worker> mWorker;     // started with the first request
};

}  // namespace engine
