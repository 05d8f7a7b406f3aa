#include "framework/net/SocketChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "framework/core/environment/Logs.h"
#include "framework/net/NetworkErrors.h"
#include "framework/net/SocketException.h"

namespace Tessil::Networking {

namespace {

[[noreturn]] void ThrowErrno(const char* what, int error) {
    throw SocketException(std::string(what) + " : " + std::strerror(error), error);
}

socklen_t ToSockAddr(const IPEndPoint& endPoint, sockaddr_storage& storage) {
    std::memset(&storage, 0, sizeof storage);
    if (endPoint.Address().AddressFamily() == IPAddress::Family::IPv4) {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(endPoint.Port()));
        std::memcpy(&a->sin_addr, endPoint.Address().Bytes(), 4);
        return sizeof(sockaddr_in);
    }
    auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(static_cast<uint16_t>(endPoint.Port()));
    std::memcpy(&a->sin6_addr, endPoint.Address().Bytes(), 16);
    return sizeof(sockaddr_in6);
}

EndPointPtr FromSockAddr(const sockaddr_storage& storage) {
    if (storage.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&storage);
        return std::make_shared<const IPEndPoint>(
            IPAddress::FromBytes(IPAddress::Family::IPv4, reinterpret_cast<const uint8_t*>(&a->sin_addr)),
            ntohs(a->sin_port));
    }
    if (storage.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&storage);
        return std::make_shared<const IPEndPoint>(
            IPAddress::FromBytes(IPAddress::Family::IPv6, reinterpret_cast<const uint8_t*>(&a->sin6_addr)),
            ntohs(a->sin6_port));
    }
    return nullptr;
}

void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) ThrowErrno("fcntl", errno);
}

}  // namespace

SocketChannel::SocketChannel(const TessilPackageFilter& filter, std::unique_ptr<Handler> handler, Options options)
    : _filter(filter), _handler(std::move(handler)), _options(options) {
    _wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (_wake < 0) ThrowErrno("eventfd", errno);
}

SocketChannel::~SocketChannel() {
    Close();
    if (_thread.joinable()) {
        // The owner joins before letting go; a channel dropped from its own
        // thread cannot wait for itself.
        if (IsOwnThread()) {
            _thread.detach();
        } else {
            _thread.join();
        }
    }
    if (_fd >= 0) ::close(_fd);
    if (_wake >= 0) ::close(_wake);
}

// The owners' handle: when the last one goes, the channel is closed and (off
// its own thread) its thread joined; the object itself goes with the last of
// the owners' handle and the thread's own reference. A handler that drops the
// last handle on the channel's thread so leaves the thread running on live
// members until it ends.
std::shared_ptr<SocketChannel> SocketChannel::Handle(std::shared_ptr<SocketChannel> inner) {
    inner->_self = inner;
    SocketChannel* raw = inner.get();
    return std::shared_ptr<SocketChannel>(raw, [inner = std::move(inner)](SocketChannel*) mutable {
        inner->Close();
        inner->Join();
        inner.reset();
    });
}

void SocketChannel::StartThread(std::shared_ptr<IPEndPoint> target) {
    std::shared_ptr<SocketChannel> self = _self.lock();
    _thread = std::thread([self = std::move(self), target = std::move(target)]() mutable {
        self->Run(std::move(target));
        self.reset();  // may be the last reference: the channel then goes on this thread
    });
}

std::shared_ptr<SocketChannel> SocketChannel::Connect(const IPEndPoint& endPoint, const TessilPackageFilter& filter,
                                                      std::unique_ptr<Handler> handler, Options options) {
    std::shared_ptr<SocketChannel> channel(new SocketChannel(filter, std::move(handler), options));
    std::shared_ptr<SocketChannel> handle = Handle(channel);
    channel->StartThread(std::make_shared<IPEndPoint>(endPoint));
    return handle;
}

std::shared_ptr<SocketChannel> SocketChannel::Serve(int fd, const TessilPackageFilter& filter,
                                                    std::unique_ptr<Handler> handler, Options options) {
    std::shared_ptr<SocketChannel> channel;
    try {
        channel.reset(new SocketChannel(filter, std::move(handler), options));
    } catch (...) {
        ::close(fd);
        throw;
    }
    channel->_fd = fd;
    SetNonBlocking(fd);
    // As on the connecting side: a reply goes out when it is written, not
    // when the peer's acknowledgement of the one before comes back.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    channel->UpdateEndPoints();
    channel->_connected.store(true);
    return Handle(std::move(channel));
}

void SocketChannel::StartServing() {
    if (_thread.joinable()) return;
    StartThread(nullptr);
}

bool SocketChannel::Wake() noexcept {
    const uint64_t one = 1;
    return ::write(_wake, &one, sizeof one) == static_cast<ssize_t>(sizeof one);
}

void SocketChannel::WakeForQueue() noexcept {
    // One wake-up serves every frame queued before the loop looks again.
    if (!_queueWakePending.exchange(true)) Wake();
}

bool SocketChannel::Send(std::vector<uint8_t> frame) { return Send(frame.data(), frame.size(), &frame); }

bool SocketChannel::Send(std::span<const uint8_t> frame) { return Send(frame.data(), frame.size(), nullptr); }

bool SocketChannel::Send(const uint8_t* data, std::size_t size, std::vector<uint8_t>* owned) {
    if (_closed.load() || _finished.load()) return false;
    bool queued = false;
    {
        std::lock_guard<std::mutex> guard(_outLock);
        if (_overflow) return false;
        // Nothing queued or half written ahead of it: the frame goes out from
        // this thread at once, sparing a request the socket thread's wake-up.
        // What the socket does not take now is queued as usual.
        std::size_t sent = 0;
        if (_connected.load() && !_closed.load() && _outgoing.empty() && !_writerBusy && _fd >= 0) {
            const ssize_t n = ::send(_fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n == static_cast<ssize_t>(size)) return true;
            if (n > 0) sent = static_cast<std::size_t>(n);
        }
        const std::size_t rest = size - sent;
        _outgoingPending.store(true);
        if (_outgoingBytes + rest > _options.MaxOutgoing) {
            // The peer reads too slowly or not at all: fail the connection
            // rather than hold unbounded memory.
            _overflow = true;
        } else {
            if (owned) {
                owned->erase(owned->begin(), owned->begin() + static_cast<std::ptrdiff_t>(sent));
                _outgoing.push_back(std::move(*owned));
            } else {
                _outgoing.emplace_back(data + sent, data + size);
            }
            _outgoingBytes += rest;
            queued = true;
        }
    }
    WakeForQueue();
    return queued;
}

void SocketChannel::Close() {
    if (_closed.exchange(true)) return;
    _connected.store(false);
    Wake();
}

void SocketChannel::Join() {
    if (_thread.joinable() && !IsOwnThread()) _thread.join();
}

EndPointPtr SocketChannel::LocalEndPoint() const {
    std::lock_guard<std::mutex> guard(_endPointLock);
    return _local;
}

EndPointPtr SocketChannel::RemoteEndPoint() const {
    std::lock_guard<std::mutex> guard(_endPointLock);
    return _remote;
}

void SocketChannel::UpdateEndPoints() {
    sockaddr_storage local{}, remote{};
    socklen_t localLength = sizeof local, remoteLength = sizeof remote;
    EndPointPtr l, r;
    if (getsockname(_fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0) l = FromSockAddr(local);
    if (getpeername(_fd, reinterpret_cast<sockaddr*>(&remote), &remoteLength) == 0) r = FromSockAddr(remote);
    std::lock_guard<std::mutex> guard(_endPointLock);
    _local = l;
    _remote = r;
}

template <class F>
void SocketChannel::Report(F&& report) {
    if (_closed.load()) return;
    try {
        report();
    } catch (...) {
        try {
            Logs::LogError(LogMessage(std::current_exception()));
        } catch (...) {
        }
    }
}

void SocketChannel::Fail(std::exception_ptr error) {
    _connected.store(false);
    Report([&] { _handler->OnError(error); });
    Report([&] { _handler->OnClosed(); });
}

void SocketChannel::Run(std::shared_ptr<IPEndPoint> target) noexcept {
    try {
        if (target) {
            if (!ConnectSocket(*target)) {
                if (_fd >= 0) {
                    ::close(_fd);
                    _fd = -1;
                }
                _finished.store(true);
                return;
            }
            _connected.store(!_closed.load());
            Report([&] { _handler->OnConnected(); });
        }
        Loop();
    } catch (...) {
        try {
            Logs::LogError(LogMessage(std::current_exception()));
        } catch (...) {
        }
    }
    _connected.store(false);
    // The thread owns the descriptor: closing it here lets the peer see the end
    // at once, whoever still holds the channel. Senders write to it directly
    // under the lock, so it closes under the lock.
    {
        std::lock_guard<std::mutex> guard(_outLock);
        if (_fd >= 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    _finished.store(true);
}

bool SocketChannel::ConnectSocket(const IPEndPoint& target) {
    try {
        sockaddr_storage address;
        const socklen_t length = ToSockAddr(target, address);
        _fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (_fd < 0) ThrowErrno("socket", errno);
        const int one = 1;
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(_fd, reinterpret_cast<const sockaddr*>(&address), length) < 0 && errno != EINPROGRESS)
            ThrowErrno("connect", errno);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(_options.ConnectTimeout.Ticks() / TimeSpan::TicksPerMillisecond);
        for (;;) {
            if (_closed.load()) return false;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) throw SocketException("Connection timed out : " + target.ToString());
            pollfd fds[2] = {{_fd, POLLOUT, 0}, {_wake, POLLIN, 0}};
            const int n = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
            if (n < 0) {
                if (errno == EINTR) continue;
                ThrowErrno("poll", errno);
            }
            if (fds[1].revents) {
                if (_closed.load()) return false;
                uint64_t drained;
                (void)::read(_wake, &drained, sizeof drained);  // a send queued early; served once connected
                _queueWakePending.store(false);
            }
            if (fds[0].revents) break;
        }
        int error = 0;
        socklen_t errorLength = sizeof error;
        if (getsockopt(_fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) < 0) ThrowErrno("getsockopt", errno);
        if (error != 0) ThrowErrno("connect", error);
        UpdateEndPoints();
        return true;
    } catch (...) {
        Report([&] { _handler->OnError(std::current_exception()); });
        return false;
    }
}

void SocketChannel::Loop() {
    FrameReader reader(_filter);
    std::vector<uint8_t> input(64 * 1024);
    std::vector<uint8_t> writing;
    std::size_t written = 0;
    bool busy = false;  // the last _writerBusy stored
    for (;;) {
        if (_closed.load()) return;
        bool overflow = false;
        // Nothing half written and nothing queued: the lock is left alone,
        // so the thread reading a reply never waits for one sending the next
        // request. A frame queued meanwhile wakes the poll below, and the
        // flag is read after the wake-up's flag was cleared (both in one
        // total order), so the next turn sees it.
        if (busy || written < writing.size() || _outgoingPending.load()) {
            std::lock_guard<std::mutex> guard(_outLock);
            overflow = _overflow;
            if (writing.size() == written && !_outgoing.empty()) {
                writing = std::move(_outgoing.front());
                _outgoing.pop_front();
                _outgoingBytes -= writing.size();
                written = 0;
            }
            busy = written < writing.size();
            _writerBusy = busy;
            if (_outgoing.empty() && !overflow) _outgoingPending.store(false);
        }
        if (overflow) {
            Fail(std::make_exception_ptr(SocketException("Outgoing queue is full")));
            return;
        }
        const bool wantWrite = written < writing.size();
        pollfd fds[2] = {{_fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}, {_wake, POLLIN, 0}};
        const int n = ::poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(std::make_exception_ptr(SocketException("poll : " + std::string(std::strerror(errno)), errno)));
            return;
        }
        if (fds[1].revents & POLLIN) {
            uint64_t drained;
            (void)::read(_wake, &drained, sizeof drained);
            // Cleared after the drain and before the queue is looked at
            // again: a frame queued from now on wakes the loop anew.
            _queueWakePending.store(false);
        }
        if (_closed.load()) return;
        if (fds[0].revents & POLLOUT) {
            while (written < writing.size()) {
                const ssize_t sent = ::send(_fd, writing.data() + written, writing.size() - written, MSG_NOSIGNAL);
                if (sent < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
                    Fail(std::make_exception_ptr(SocketException("send : " + std::string(std::strerror(errno)), errno)));
                    return;
                }
                written += static_cast<std::size_t>(sent);
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::recv(_fd, input.data(), input.size(), 0);
            if (got == 0) {
                _connected.store(false);
                Report([&] { _handler->OnClosed(); });
                return;
            }
            if (got < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                Fail(std::make_exception_ptr(SocketException("recv : " + std::string(std::strerror(errno)), errno)));
                return;
            }
            try {
                reader.Process(std::span<const uint8_t>(input.data(), static_cast<std::size_t>(got)),
                               [&](ObjectPackageInfo&& package) {
                                   Report([&] { _handler->OnPackage(std::move(package)); });
                               });
            } catch (...) {
                // A bad frame: the stream cannot be trusted after it.
                Fail(std::current_exception());
                return;
            }
        }
    }
}

}  // namespace Tessil::Networking
