#include "platform/services/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "framework/core/helpers/PathUtility.h"

namespace Platform::Services::Testing {

namespace {
constexpr int IoTimeoutMs = 5000;
constexpr int StallLimitMs = 20000;

bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, IoTimeoutMs) <= 0) return false;
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SendText(int fd, const std::string& text) { return SendAll(fd, text.data(), text.size()); }

std::string Header(int status, const char* reason, uint64_t length, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n" + extra + "\r\n";
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string folder, uint16_t port) : _folder(std::move(folder)) {
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listen < 0) throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 16) != 0) {
        ::close(_listen);
        throw std::runtime_error("bind/listen failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    _acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _stopped.notify_all();
    if (_acceptor.joinable()) _acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(_mutex);
        workers.swap(_workers);
    }
    for (auto& w : workers) w.join();
    ::close(_listen);
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void LoopbackHttpServer::SetRule(const std::string& path, Rule rule) {
    std::lock_guard lock(_mutex);
    _rules[path] = std::move(rule);
}

int32_t LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto it = _counts.find(path);
    return it == _counts.end() ? 0 : it->second;
}

bool LoopbackHttpServer::WaitStopped(int milliseconds) {
    std::unique_lock lock(_mutex);
    return _stopped.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return _stop.load(); });
}

void LoopbackHttpServer::AcceptLoop() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(_listen, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(_mutex);
        _workers.emplace_back([this, fd] {
            Handle(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > 16384) return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, IoTimeoutMs) <= 0) return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t sp1 = head.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) return;
    std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    if (const size_t q = path.find('?'); q != std::string::npos) path.resize(q);
    Rule rule;
    {
        std::lock_guard lock(_mutex);
        ++_counts[path];
        if (auto it = _rules.find(path); it != _rules.end()) rule = it->second;
    }
    ++_requests;
    Serve(fd, path, rule);
}

void LoopbackHttpServer::Serve(int fd, const std::string& path, const Rule& rule) {
    switch (rule.Kind) {
        case Behaviour::Status:
            SendText(fd, Header(rule.Status, "Error", 5) + "error");
            return;
        case Behaviour::Redirect:
            SendText(fd, Header(302, "Found", 0, "Location: " + rule.Location + "\r\n"));
            return;
        case Behaviour::StallBeforeHeaders:
            WaitStopped(StallLimitMs);
            return;
        case Behaviour::Trickle: {
            if (!SendText(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StallLimitMs);
            while (std::chrono::steady_clock::now() < until && !WaitStopped(TrickleIntervalMs))
                if (!SendText(fd, "x")) return;
            return;
        }
        default:
            break;
    }
    const auto file = Tessil::Helpers::PathUtility::SafeCombine(_folder, path.size() > 1 ? path.substr(1) : "");
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        SendText(fd, Header(404, "Not Found", 9) + "not found");
        return;
    }
    in.seekg(0, std::ios::end);
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    if (!SendText(fd, Header(200, "OK", size))) return;
    const uint64_t limit = rule.Kind == Behaviour::Serve ? size : size / 2;
    std::vector<char> chunk(256 << 10);
    uint64_t sent = 0;
    while (sent < limit) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), limit - sent));
        in.read(chunk.data(), static_cast<std::streamsize>(n));
        if (static_cast<size_t>(in.gcount()) != n || !SendAll(fd, chunk.data(), n)) return;
        sent += n;
    }
    if (rule.Kind == Behaviour::StallMidBody) {
        // Hold the connection open without sending until the client gives up or the server stops.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StallLimitMs);
        while (!_stop && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char c;
                if (::recv(fd, &c, 1, 0) <= 0) return;
            }
        }
    }
    // DropMidBody: the connection closes with the body half sent.
}

}  // namespace Platform::Services::Testing
