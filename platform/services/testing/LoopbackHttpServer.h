#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: serves the
// files of a folder (one request per connection), and on chosen paths answers
// with a status, a redirect, a stall, a connection dropped halfway through
// the body or a body of no announced length that trickles a byte at a time. Counts requests. Every wait inside is bounded; stopping wakes
// stalled answers.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Services::Testing {

class LoopbackHttpServer {
public:
    // Trickle: "200 OK" without a length, then one byte every
    // TrickleIntervalMs until the client leaves or the server stops.
    enum class Behaviour { Serve, Status, Redirect, StallMidBody, StallBeforeHeaders, DropMidBody, Trickle };
    static constexpr int TrickleIntervalMs = 500;
    struct Rule {
        Behaviour Kind = Behaviour::Serve;
        int Status = 200;          // Status
        std::string Location;      // Redirect (302)
    };

    // Listens on 127.0.0.1 at the port (0: one the system picks).
    explicit LoopbackHttpServer(std::string folder, uint16_t port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const noexcept { return _port; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    // A rule for the path of a request ("/a/b.txt"), replacing the previous one.
    void SetRule(const std::string& path, Rule rule);
    int32_t RequestCount() const noexcept { return _requests.load(); }
    int32_t RequestCount(const std::string& path) const;

private:
    void AcceptLoop();
    void Handle(int fd);
    void Serve(int fd, const std::string& path, const Rule& rule);
    bool WaitStopped(int milliseconds);

    std::string _folder;
    int _listen = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int32_t> _requests{0};
    mutable std::mutex _mutex;  // guards _rules, _counts, _workers
    std::condition_variable _stopped;
    std::map<std::string, Rule> _rules;
    std::map<std::string, int32_t> _counts;
    std::vector<std::thread> _workers;
    std::thread _acceptor;
};

}  // namespace Platform::Services::Testing
