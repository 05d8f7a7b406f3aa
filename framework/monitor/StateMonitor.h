#pragma once
// The developer state monitor: a console link to a monitor server on this
// machine. Once logged in it streams the network log (and, when asked, the
// reactive store's changes and the mapper's resolutions) in batches, answers
// the server's full-state requests with a snapshot of the tree and the mapper,
// and tells of asset updates.
//
// The server is unauthenticated, so the monitor exists only when a developer
// enables it in the application host, connects to loopback addresses only,
// and masks every secret it renders.
//
// Threads: AddNetworkLog may run on any thread. Its own connection hands
// received packages over on the socket's thread, so the updaters, the login
// callbacks and the LoggedIn and AssetUpdated events run there. The tree and
// the mapper are read on the main thread only: a full-state request is posted
// there. The monitor lock guards the pending batch and the filter sets.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/String.h"
#include "framework/core/base/ThreadAnnotations.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/helpers/DisposeCollector.h"
#include "framework/core/types/Object.h"
#include "framework/ludra/StateMonitorHost.h"
#include "framework/monitor/StateMonitorModel.h"
#include "framework/monitor/StateMonitorUpdaters.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezPath.h"
#include "framework/reactive/DezTree.h"

namespace StateMonitoring {

class StringLimitHelper {
public:
    // The text when it has at most `count` characters (UTF-16 units), else its
    // first `count` characters and "...". A surrogate pair is never split.
    static std::string Limit(std::string_view text, std::size_t count);
};

class StateMonitor final : public Tessil::Object,
                           public Tessil::LudraDez::IStateMonitor,
                           public std::enable_shared_from_this<StateMonitor> {
    TESSIL_CLASS(StateMonitor, Tessil::Object)

    using DezTree = Tessil::Dez::VirtualDom::DezTree;
    using DezMapper = Tessil::Dez::Mapping::DezMapper;
    using Event = Tessil::EventList<Tessil::Object*, const Tessil::EventArgsBase&>;

    static constexpr const char* DefaultLoginIP = "127.0.0.1";
    static constexpr int32_t DefaultLoginPort = 44772;
    static constexpr const char* DefaultLoginName = "default";
    // The channel of the login, the snapshots and the log batches.
    static constexpr int32_t MonitorChannel = 1;
    // Texts and previews in nodes are cut to this many characters.
    static constexpr std::size_t TextLimit = 300;
    // Items a batch keeps while it cannot leave; the oldest go first.
    static constexpr std::size_t DefaultMaxPendingItems = 1000;

    // Raised on a successful login, and when an update notice names an
    // included asset key. Both on the connection's socket thread.
    Event LoggedIn;
    Event AssetUpdated;

    // Registers the message family, provides the monitor in the mapper as
    // StateMonitor and subscribes to the tree's and the mapper's events.
    // ArgumentNullException naming "tree" or "mapper" when either is absent.
    static std::shared_ptr<StateMonitor> Create(const std::shared_ptr<DezTree>& tree,
                                                const std::shared_ptr<DezMapper>& mapper);
    ~StateMonitor() override;

    // Makes the host able to create monitors (the family, the sender and
    // updater implementations and the host's factory). The host creates one
    // only while its developer setting is on.
    static void RegisterWithHost();

    // ---- settings, read by Start
    Tessil::PacketFormats PacketFormat = Tessil::PacketFormats::Binary;
    bool Compressed = false;
    // A numeric loopback address; any other is refused by Start.
    Tessil::String LoginIP = Tessil::String(DefaultLoginIP);
    int32_t LoginPort = DefaultLoginPort;
    Tessil::String LoginName = Tessil::String(DefaultLoginName);
    bool LogEnabled() const noexcept { return _logEnabled.load(); }
    void LogEnabled(bool value) noexcept { _logEnabled.store(value); }
    bool LogDezEnabled() const noexcept { return _logDezEnabled.load(); }
    void LogDezEnabled(bool value) noexcept { _logDezEnabled.store(value); }
    std::size_t MaxPendingItems() const;
    void MaxPendingItems(std::size_t count);

    // ---- state
    // Main thread only; absent after Stop.
    const std::shared_ptr<DezTree>& Tree() const noexcept { return _tree; }
    const std::shared_ptr<DezMapper>& Mapper() const noexcept { return _mapper; }
    std::shared_ptr<Updaters::StateMonitorModelSender> Sender() const { return _sender.load(); }
    // The monitor's own connection: made by the first Start, never cleared.
    std::shared_ptr<Tessil::Networking::Client::TcpNetworkClient> Client() const { return _client.load(); }
    bool IsLoggedIn() const noexcept { return _isLoggedIn.load(); }
    // Items waiting for the next batch.
    std::size_t PendingCount() const;

    // ---- the host's interface
    void Configure(const Tessil::LudraDez::StateMonitorSettings& settings) override;
    void ExcludePath(const Tessil::Dez::DezPath& path) override { AddDisabledPath(path); }
    // Connects and logs in; does nothing once a client exists, also after Stop.
    void Start() override;
    void Stop() override;
    // The per-step work on the main thread: sends the pending batch when
    // logged in and channel 1 is free.
    void Update() override;
    void AddNetworkLog(Tessil::LogMessageType type, Tessil::NetworkDirection direction, const Tessil::String& sessionId,
                       const Tessil::String& channelId, const Tessil::LogMessage& message) override;

    void AddNetworkLog(Tessil::LogMessageType type, Tessil::NetworkDirection direction, const Tessil::String& sessionId,
                       const Tessil::String& channelId, const Tessil::Value& message);

    // Tree events of the path, or of every path whose first item has this
    // text, are not logged.
    void AddDisabledPath(const Tessil::Dez::DezPath& path);
    void AddDisabledPrefix(const Tessil::String& firstItem);
    // Update notices naming one of these keys raise AssetUpdated.
    void AddIncludedAssetKey(const Tessil::String& assetKey);

    // Sends a snapshot now (main thread). Not when stopped; no check of the
    // login or of a busy channel (a busy channel refuses it).
    void SendState();
    // Posts SendState to the main thread (from the socket thread).
    void RequestState();
    void HandleAssetUpdatedNotify(const std::vector<Tessil::String>& assetKeys);
    // A LoginResult arrived, in reply or pushed.
    void MarkLoggedIn() noexcept { _isLoggedIn.store(true); }

    // The snapshot's two roots (main thread).
    static std::shared_ptr<StateNode> CreateDezTreeNode(const DezTree& tree);
    std::shared_ptr<StateNode> CreateDezMappingNode(const DezMapper& mapper) const;

    static MonitorLogMessageType GetMessageType(Tessil::LogMessageType type) noexcept;
    static MonitorNetworkDirection GetDirection(Tessil::NetworkDirection direction) noexcept;

    // The monitor a client of monitors serves, or none.
    static std::shared_ptr<StateMonitor> Of(const Tessil::Networking::NetworkClient& client);

    struct Token {
        explicit Token() = default;
    };
    StateMonitor(Token, std::shared_ptr<DezTree> tree, std::shared_ptr<DezMapper> mapper);

private:
    void OnLoggedIn(bool loggedIn);
    void OnAssetUpdated();
    void SendLogin(const Tessil::String& name, bool relogin);
    bool IsPathDisabled(const Tessil::Dez::DezPath& path) const;
    void Subscribe();
    void Unsubscribe();

    // Tree and mapper event handlers (main thread).
    void OnPathSet(Tessil::Object*, const Tessil::Dez::DezPathValueEventArgs& e);
    void OnPathUpdate(Tessil::Object*, const Tessil::Dez::DezPathEventArgs& e);
    void OnPathDoAction(Tessil::Object*, const Tessil::Dez::DezPathValueEventArgs& e);
    void OnHandlerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperHandlerEventArgs& e);
    void OnProducerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperProducerEventArgs& e);
    void OnAssemblerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperAssemblerEventArgs& e);

    std::atomic<bool> _logEnabled{true};
    std::atomic<bool> _logDezEnabled{false};
    std::atomic<bool> _isLoggedIn{false};
    // Main thread.
    std::shared_ptr<DezTree> _tree;
    std::shared_ptr<DezMapper> _mapper;
    // Kept to leave the events in the destructor (the two above are cleared by Stop).
    std::weak_ptr<DezTree> _observedTree;
    std::weak_ptr<DezMapper> _observedMapper;
    std::atomic<std::shared_ptr<Updaters::StateMonitorModelSender>> _sender;
    std::atomic<std::shared_ptr<Tessil::Networking::Client::TcpNetworkClient>> _client;
    Tessil::EventList<Tessil::Object*, const Tessil::EventArgsBase&>::HandlerId _reconnected = 0;  // main thread
    Tessil::DisposeCollectorPtr _dset;  // main thread

    mutable Tessil::Mutex _sync;
    std::deque<std::shared_ptr<NetworkLogItem>> _pending GUARDED_BY(_sync);
    std::size_t _dropped GUARDED_BY(_sync) = 0;
    std::size_t _maxPending GUARDED_BY(_sync) = DefaultMaxPendingItems;
    std::unordered_set<std::string> _disabledPaths GUARDED_BY(_sync);
    std::unordered_set<std::string> _disabledPrefix GUARDED_BY(_sync);
    std::unordered_set<std::string> _includedAssetKeys GUARDED_BY(_sync);
};

}  // namespace StateMonitoring
