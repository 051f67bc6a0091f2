#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: no outside network. It answers each request
// with the canned response registered for its path (a whole raw response, headers included), or
// keeps a "silent" path's connection open without answering until the server stops.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer();  // listens on a free port at once
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return mPort; }
    std::string url(const std::string& path) const;

    // A 200 response with the body and content type.
    void serve(const std::string& path, const std::string& contentType, const std::string& body);
    // A raw response, written as it stands.
    void serveRaw(const std::string& path, std::string response);
    // Accepts, reads the request and never answers.
    void serveSilence(const std::string& path);

    // A port on 127.0.0.1 with nothing listening (connections are refused).
    static int refusedPort();

private:
    void run();
    void answer(int client);

    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::mutex mMutex;
    std::map<std::string, std::string> mResponses;  // path -> raw response; empty: silence
    std::vector<int> mHeld;                         // silent connections, closed at the end
    std::thread mThread;
};

// A small PNG of `width` x `height` pixels, each (x * 40, y * 40, 200, 255).
std::string encodePng(int width, int height);

}  // namespace testing_support
