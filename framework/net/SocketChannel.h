#pragma once
// One TCP connection with its own I/O thread. The thread polls the socket and
// an eventfd (woken for queued sends and for close), cuts the incoming stream
// into frames and reports to its handler. Plain POSIX sockets.
//
// Reports: a failed connect gives OnError; a failed connection (read error,
// reset, bad frame, full outgoing queue) OnError then OnClosed; the peer's
// close OnClosed. After Close() no report follows and the thread ends soon.
// Dropping the last handle closes the channel; from the channel's own thread
// (inside a report) that is safe too: the thread keeps the object alive until
// it ends.
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/TessilPackageFilter.h"

namespace Tessil::Networking {

class SocketChannel {
public:
    static constexpr std::size_t DefaultMaxOutgoing = 64u * 1024u * 1024u;

    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnConnected() = 0;
        virtual void OnPackage(ObjectPackageInfo&& package) = 0;
        virtual void OnError(std::exception_ptr error) = 0;
        virtual void OnClosed() = 0;
    };

    struct Options {
        TimeSpan ConnectTimeout = TimeSpan::FromSeconds(10);
        std::size_t MaxOutgoing = DefaultMaxOutgoing;
    };

    // Starts connecting on the channel's own thread.
    static std::shared_ptr<SocketChannel> Connect(const IPEndPoint& endPoint, const TessilPackageFilter& filter,
                                                  std::unique_ptr<Handler> handler, Options options);
    // Serves an accepted socket (it takes the descriptor over) once
    // StartServing is called, so that the owner can keep the channel first.
    // OnConnected is not reported.
    static std::shared_ptr<SocketChannel> Serve(int fd, const TessilPackageFilter& filter,
                                                std::unique_ptr<Handler> handler, Options options);
    void StartServing();

    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;
    ~SocketChannel();

    // Queues a frame. False when the connection is gone; over the outgoing
    // bound the connection fails (OnError, OnClosed) and false comes back.
    bool Send(std::vector<uint8_t> frame);
    // The same for bytes the caller keeps: copied only when they must wait.
    bool Send(std::span<const uint8_t> frame);
    // Drops the connection; no report follows. Any thread, any number of times.
    void Close();
    bool IsConnected() const noexcept { return _connected.load(); }
    bool IsFinished() const noexcept { return _finished.load(); }
    // Waits for the thread; never call it from the channel's own thread.
    void Join();
    bool IsOwnThread() const noexcept { return std::this_thread::get_id() == _thread.get_id(); }

    EndPointPtr LocalEndPoint() const;
    EndPointPtr RemoteEndPoint() const;

private:
    SocketChannel(const TessilPackageFilter& filter, std::unique_ptr<Handler> handler, Options options);
    static std::shared_ptr<SocketChannel> Handle(std::shared_ptr<SocketChannel> inner);
    void StartThread(std::shared_ptr<IPEndPoint> target);
    void Run(std::shared_ptr<IPEndPoint> target) noexcept;
    bool ConnectSocket(const IPEndPoint& target);
    void Loop();
    bool Wake() noexcept;
    void WakeForQueue() noexcept;
    // `owned`, when given, holds the bytes and may be taken over.
    bool Send(const uint8_t* data, std::size_t size, std::vector<uint8_t>* owned);
    // Reports unless closed by the owner.
    template <class F>
    void Report(F&& report);
    void Fail(std::exception_ptr error);
    void UpdateEndPoints();

    const TessilPackageFilter& _filter;
    const std::unique_ptr<Handler> _handler;
    const Options _options;
    int _fd = -1;
    int _wake = -1;
    std::weak_ptr<SocketChannel> _self;  // the object's own reference, which its thread holds
    std::thread _thread;
    std::atomic<bool> _connected{false};
    std::atomic<bool> _closed{false};    // by the owner
    std::atomic<bool> _finished{false};
    std::atomic<bool> _queueWakePending{false};  // a queued frame's wake-up the loop has not taken yet
    // Set under _outLock when a frame is queued or the bound overflows, cleared
    // by the loop once it has seen the queue empty: with nothing to write the
    // loop need not take the lock, which a sender holds through its send.
    std::atomic<bool> _outgoingPending{false};
    std::mutex _outLock;
    std::deque<std::vector<uint8_t>> _outgoing;  // guarded by _outLock
    std::size_t _outgoingBytes = 0;              // guarded by _outLock
    bool _overflow = false;                      // guarded by _outLock
    bool _writerBusy = false;                    // guarded by _outLock: the loop holds a frame half written
    mutable std::mutex _endPointLock;
    EndPointPtr _local;   // guarded by _endPointLock
    EndPointPtr _remote;  // guarded by _endPointLock
};

}  // namespace Tessil::Networking
