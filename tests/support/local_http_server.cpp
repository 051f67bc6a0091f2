/*
 * Answers HTTP requests from one background thread, one connection at a time. The test's thread
 * registers responses under a mutex, and the server thread looks each path up under the same
 * mutex. A stop flag, polled by the server thread, ends its loops so that the destructor can join
 * it and then close the sockets.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <stb_image_write.h>

namespace testing_support {

namespace {

int listenOnLoopback(int& outPort) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so test runs side by side do not clash; getsockname
    // below reads back which one it was.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
        close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    outPort = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; it waits in the queue until accepted.
    mListener = listenOnLoopback(mPort);
    mThread = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    mStopping = true;
    // Join before closing: the thread uses mListener and mHeld without a lock.
    mThread.join();
    for (int fd : mHeld) close(fd);
    close(mListener);
}

std::string LocalHttpServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

void LocalHttpServer::serve(const std::string& path, const std::string& contentType, const std::string& body) {
    serveRaw(path, "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: close\r\n\r\n" + body);
}

void LocalHttpServer::serveRaw(const std::string& path, std::string response) {
    std::lock_guard lock(mMutex);
    mResponses[path] = std::move(response);
}

// An empty response is the mark for silence that answer() checks.
void LocalHttpServer::serveSilence(const std::string& path) { serveRaw(path, {}); }

int LocalHttpServer::refusedPort() {
    int port = 0;
    close(listenOnLoopback(port));  // free now, and nothing listens there
    return port;
}

void LocalHttpServer::run() {
    while (!mStopping) {
        pollfd waiting{mListener, POLLIN, 0};
        // The 20 ms timeout brings an idle loop back to the stop flag.
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) answer(client);
    }
}

void LocalHttpServer::answer(int client) {
    std::string request;
    char buffer[4096];
    // The search covers everything received so far, so an end of headers split over two reads is
    // still found. Two seconds without data end the wait.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 2000) <= 0) break;
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET /a.png HTTP/1.1" gives "/a.png". Without two spaces the path is empty, which gets the
    // 404 unless an empty path was registered.
    const std::size_t start = request.find(' ');
    const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    std::string response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    {
        std::lock_guard lock(mMutex);
        // Copied under the lock, so a test can replace the entry while this one is being sent.
        if (const auto it = mResponses.find(path); it != mResponses.end()) response = it->second;
    }
    if (response.empty()) {
        mHeld.push_back(client);
        return;
    }
    std::size_t sent = 0;
    while (sent < response.size() && !mStopping) {
        // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that ends the process.
        const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client gave up (a body over its cap)
        sent += static_cast<std::size_t>(n);
    }
    shutdown(client, SHUT_WR);
    close(client);
}

std::string encodePng(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            // The cast keeps the low eight bits: x = 6 gives 240, x = 7 gives 280 - 256 = 24.
            p[0] = static_cast<unsigned char>(x * 40);
            p[1] = static_cast<unsigned char>(y * 40);
            p[2] = 200;
            p[3] = 255;
        }
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

}  // namespace testing_support
