/*
 * Feeds a console on the same machine with a running log of tree, mapper and network events and
 * with full snapshots of the tree and the mapper. Create subscribes the monitor, and Start opens
 * the connection. Events are rendered to StateNode in AddNetworkLog, wait in _pending under _sync
 * and leave as one batch in Update. SendState builds a snapshot, and RequestState queues that
 * call. Connection callbacks reach the monitor through weak pointers, so they find either a live
 * monitor or nothing. Stop ends the traffic for good, while the event subscriptions last until the
 * destructor.
 */
#include "framework/monitor/StateMonitor.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/ByteHelpers.h"
#include "framework/core/types/LoggedValue.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/CredentialMask.h"
#include "framework/net/NetworkPackages.h"

namespace StateMonitoring {

using Tessil::LogMessageType;
using Tessil::NetworkDirection;
using Tessil::String;
using Tessil::Value;
using Tessil::Dez::DezPath;
using Tessil::Dez::DezPathEventArgs;
using Tessil::Dez::DezPathValueEventArgs;
using Tessil::Dez::Mapping::DezMappingCollection;
using Tessil::Dez::Mapping::DezMappingInfo;
using Tessil::Dez::Mapping::DezMappingMode;
using Tessil::Dez::VirtualDom::DezNode;
using Tessil::Networking::CredentialMask;
using Tessil::Networking::IPAddress;
using Tessil::Networking::NetworkDeliveryMethods;
using Tessil::Networking::Client::TcpNetworkClient;
using Updaters::StateMonitorModelSender;

namespace {

// What the monitor's connection keeps as its StateMonitor service: the
// connection must not keep the monitor alive.
struct MonitorLink {
    // The monitor owns the client and the client owns this service, so a shared pointer here would
    // close a circle and the destructor that closes the connection would not run. Of() turns it
    // back into a monitor.
    std::weak_ptr<StateMonitor> Monitor;
};

std::shared_ptr<StateNode> MakeNode(const char* name, std::string text, const char* icon) {
    auto node = std::make_shared<StateNode>();
    if (name) node->Name = String(name);
    node->Text = String(std::move(text));
    if (icon) node->Icon = String(icon);
    return node;
}

// The console's order of captions: absent first, then letters compared
// without case, and on a tie lower case before upper case at the first
// difference; other characters by their code.
int CompareText(const String& a, const String& b) {
    // Two absent texts are equal, which the sort's ordering requires; one absent text sorts ahead
    // of an empty one.
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    const std::string& x = a.str();
    const std::string& y = b.str();
    const std::size_t n = std::min(x.size(), y.size());
    int tie = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // tolower and islower take the value of an unsigned char; a plain char with the high bit
        // set, as in UTF-8 text, could be negative there, which is undefined.
        const auto cx = static_cast<unsigned char>(x[i]);
        const auto cy = static_cast<unsigned char>(y[i]);
        if (cx == cy) continue;
        const int lx = std::tolower(cx);
        const int ly = std::tolower(cy);
        if (lx != ly) return lx < ly ? -1 : 1;
        // Only the first difference in case is remembered, and it counts only if nothing else
        // decides: "ab" sorts before "AB", but "A1" before "a2", because 1 and 2 differ as
        // characters.
        if (tie == 0) tie = std::islower(cx) ? -1 : 1;
    }
    // Length outranks the case tie: "AB" sorts before "abc" although the upper case alone would
    // put it later.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return tie;
}

void SortByText(std::vector<std::shared_ptr<StateNode>>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
        return CompareText(a->Text, b->Text) < 0;
    });
}

std::string Shown(std::string_view text) {
    // Masking comes before cutting: a limit that fell inside a credential could leave a piece the
    // mask no longer recognises.
    return StringLimitHelper::Limit(CredentialMask::Scrub(text), StateMonitor::TextLimit);
}

const char* ModeName(DezMappingMode mode) {
    switch (mode) {
        case DezMappingMode::External: return "External";
        case DezMappingMode::Preset: return "Preset";
        case DezMappingMode::Singleton: return "Singleton";
        case DezMappingMode::Instance: return "Instance";
    }
    return "External";
}

const char* FormatName(Tessil::PacketFormats format) {
    switch (format) {
        case Tessil::PacketFormats::Binary: return "Binary";
        case Tessil::PacketFormats::Bson: return "Bson";
        case Tessil::PacketFormats::Json: return "Json";
    }
    return "Binary";
}

// The last dotted part outside template arguments.
std::string ShortTypeName(const std::string& fullName) {
    // Dots inside angle brackets belong to the arguments: "A.B<C.D>" gives "B<C.D>", since the
    // second dot is met at depth 1. A name without a dot comes back whole.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        if (fullName[i] == '<') ++depth;
        if (fullName[i] == '>') --depth;
        if (fullName[i] == '.' && depth == 0) start = i + 1;
    }
    return fullName.substr(start);
}

// The monitor talks to an unauthenticated console: only on this machine.
bool IsLoopback(const IPAddress& address) {
    const uint8_t* b = address.Bytes();
    if (address.AddressFamily() == IPAddress::Family::IPv4) return b[0] == 127;
    bool v6Loopback = b[15] == 1;
    // The IPv6 form of an IPv4 address: ten zero bytes, two of 0xFF, then the four IPv4 bytes.
    // With 127 in byte 12 it is loopback too, while the 0xFF bytes clear v6Loopback in the second
    // loop.
    bool mapped = b[10] == 0xFF && b[11] == 0xFF;
    for (int i = 0; i < 10; ++i) {
        if (b[i] != 0) return false;
    }
    for (int i = 10; i < 15; ++i) {
        if (b[i] != 0) v6Loopback = false;
    }
    return v6Loopback || (mapped && b[12] == 127);
}

// Must be called from within a catch block: the bare throw raises the current exception again to
// read its type and text, and with none in flight it ends the program. Failures of the logging
// itself are swallowed, because this is noexcept and its callers have nowhere to pass them.
void LogFailure(const char* what) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string(what) + " " + CredentialMask::Scrub(e.what())));
        } catch (...) {
            Tessil::Logs::LogError(Tessil::LogMessage(what));
        }
    } catch (...) {
    }
}

std::shared_ptr<StateNode> CollectDezTreeNode(const DezNode& node, int depth) {
    // At the depth limit a folder is replaced by one placeholder, which bounds both the recursion
    // and the nesting that is sent; a terminal node has nothing below it and is still shown in
    // full.
    if (depth >= StateNode::MaxDepth && !node.IsTerminal()) return MakeNode("Dez", StateNode::DeeperText, "*CoreIcon|Folder");
    const std::string text = node.LocalPath().ToString();
    auto result = MakeNode("Dez", text, nullptr);
    std::string preview;
    // A path that names a secret shows the mask, and the node is not even asked for its text.
    if (CredentialMask::IsSecret(text)) {
        preview = std::string(CredentialMask::Mask);
    } else {
        try {
            preview = Shown(node.GetBreifString());
        } catch (...) {
            // A computed value whose getter fails still has its place in the tree.
            preview = "(error)";
        }
    }
    result->Preview = String(std::move(preview));
    result->Info = String("@" + std::to_string(node.ListenerCount()) + " #" + std::to_string(node.Counter()));
    if (!node.IsTerminal()) {
        result->Icon = String("*CoreIcon|Folder");
    } else {
        bool action = false;
        try {
            action = node.IsAction();
        } catch (...) {
        }
        result->Icon = String(action ? "*CoreIcon|Action" : "*CoreIcon|Value");
    }
    for (const auto& child : node.ChildNodes())
        if (child) result->ChildNodes.push_back(CollectDezTreeNode(*child, depth + 1));
    SortByText(result->ChildNodes);
    return result;
}

// Builds four levels: the kind, the requested type, the mapping info and the resolved name. A kind
// without entries still gives its node, empty.
std::shared_ptr<StateNode> CollectMapping(const char* name, const char* icon,
                                          const std::vector<std::shared_ptr<DezMappingCollection>>& collections) {
    auto root = MakeNode(name, name, icon);
    for (const auto& collection : collections) {
        if (!collection) continue;
        auto typeNode = MakeNode("Type", collection->RequestType().Name(), icon);
        // Sums over the infos of this type: infos showing #5(2) and #3(1) give the type #8(3).
        int64_t counter = 0;
        int64_t newCounter = 0;
        for (const auto& info : collection->Infos()) {
            if (!info) continue;
            auto infoNode = MakeNode("Info", info->ToString(), nullptr);
            infoNode->Preview = String(ModeName(info->MappingMode()));
            infoNode->Info =
                String("#" + std::to_string(info->Counter()) + "(" + std::to_string(info->NewCounter()) + ")");
            counter += info->Counter();
            newCounter += info->NewCounter();
            // A copy, so the sort below leaves the mapper's own order alone.
            auto names = info->ResolvedNames();
            std::stable_sort(names.begin(), names.end(),
                             [](const auto& a, const auto& b) { return CompareText(a->Name(), b->Name()) < 0; });
            for (const auto& record : names) {
                if (!record) continue;
                auto nameNode = MakeNode("Name", record->Name().str(), "*CoreIcon|Input");
                std::string preview = std::to_string(record->CounterSuccess);
                // Three successes and one failure read "3 (failed:1)" and set the status to Error;
                // without failures the number stands alone.
                if (record->CounterFailed > 0) preview += " (failed:" + std::to_string(record->CounterFailed) + ")";
                nameNode->Preview = String(std::move(preview));
                nameNode->Status = String(record->CounterFailed != 0 ? "Error" : "Normal");
                infoNode->ChildNodes.push_back(std::move(nameNode));
            }
            typeNode->ChildNodes.push_back(std::move(infoNode));
        }
        if (typeNode->ChildNodes.empty()) continue;
        typeNode->Preview = String("[" + std::to_string(typeNode->ChildNodes.size()) + " items]");
        typeNode->Info = String("#" + std::to_string(counter) + "(" + std::to_string(newCounter) + ")");
        SortByText(typeNode->ChildNodes);
        root->ChildNodes.push_back(std::move(typeNode));
    }
    SortByText(root->ChildNodes);
    return root;
}

}  // namespace

// ---- StringLimitHelper

std::string StringLimitHelper::Limit(std::string_view text, std::size_t count) {
    // The byte length answers for short texts without decoding; a text with more bytes than count
    // may still fit, so the units are counted next.
    if (text.size() <= count) return std::string(text);  // never more units than bytes
    if (Tessil::Utf16Length(text) <= count) return std::string(text);
    // count is in UTF-16 units but text is UTF-8, so the limit has to be turned into a byte
    // offset. The dots come on top of the limit: with count 5, "abcdefg" gives "abcde...", eight
    // units.
    const std::size_t cut = Tessil::Helpers::ByteHelpers::Utf16UnitsToByteOffset(text, count);
    std::string result(text.substr(0, cut));
    result += "...";
    return result;
}

// ---- construction

StateMonitor::StateMonitor(Token, std::shared_ptr<DezTree> tree, std::shared_ptr<DezMapper> mapper)
    : _tree(std::move(tree)), _mapper(std::move(mapper)), _observedTree(_tree), _observedMapper(_mapper) {}

std::shared_ptr<StateMonitor> StateMonitor::Create(const std::shared_ptr<DezTree>& tree,
                                                   const std::shared_ptr<DezMapper>& mapper) {
    if (!tree) throw Tessil::ArgumentNullException("tree");
    if (!mapper) throw Tessil::ArgumentNullException("mapper");
    StateMonitorModelFormatter::Initialize();
    auto monitor = std::make_shared<StateMonitor>(Token{}, tree, mapper);
    monitor->_dset += mapper->Provide<StateMonitor>(monitor);
    // Subscribing cannot be done in the constructor: shared_from_this needs the shared_ptr that
    // make_shared returns.
    monitor->Subscribe();
    return monitor;
}

StateMonitor::~StateMonitor() {
    Unsubscribe();
    if (auto client = _client.load()) {
        if (_reconnected) client->Reconnected.Remove(_reconnected);
        client->Close(String("StateMonitor shutdown"));
    }
    // The sender lets go of the client before the client goes.
    if (auto sender = _sender.exchange(nullptr)) sender->SetRequester(nullptr);
}

void StateMonitor::RegisterWithHost() {
    StateMonitorModelFormatter::Initialize();
    Updaters::StateMonitorModelSenderInitializer::Initialize();
    Updaters::StateMonitorModelUpdaterInitializer::Initialize();
    Tessil::LudraDez::LudraDezApplication::RegisterStateMonitorFactory(
        [](const std::shared_ptr<DezTree>& tree,
           const std::shared_ptr<DezMapper>& mapper) -> std::shared_ptr<Tessil::LudraDez::IStateMonitor> {
            return Create(tree, mapper);
        });
}

// The six subscriptions stay for the monitor's life (Stop keeps them); they
// hold the monitor weakly and leave with it.
void StateMonitor::Subscribe() {
    auto self = shared_from_this();
    using Tessil::Dez::Mapping::DezMapperAssemblerEventArgs;
    using Tessil::Dez::Mapping::DezMapperHandlerEventArgs;
    using Tessil::Dez::Mapping::DezMapperProducerEventArgs;
    _tree->PathSet.AddHandler(decltype(_tree->PathSet)::Handler::BindWeak(self, &StateMonitor::OnPathSet));
    _tree->PathUpdate.AddHandler(decltype(_tree->PathUpdate)::Handler::BindWeak(self, &StateMonitor::OnPathUpdate));
    _tree->PathDoAction.AddHandler(
        decltype(_tree->PathDoAction)::Handler::BindWeak(self, &StateMonitor::OnPathDoAction));
    _mapper->HandlerResolved.AddHandler(
        decltype(_mapper->HandlerResolved)::Handler::BindWeak(self, &StateMonitor::OnHandlerResolved));
    _mapper->ProducerResolved.AddHandler(
        decltype(_mapper->ProducerResolved)::Handler::BindWeak(self, &StateMonitor::OnProducerResolved));
    _mapper->AssemblerResolved.AddHandler(
        decltype(_mapper->AssemblerResolved)::Handler::BindWeak(self, &StateMonitor::OnAssemblerResolved));
}

// Runs in the destructor, where shared_from_this would throw because no owner is left; the pointer
// made below has no control block, so it neither extends nor ends the monitor's life.
void StateMonitor::Unsubscribe() {
    // A handler's key is the monitor's address and the member: an unowned
    // pointer to this monitor makes the same keys.
    const std::shared_ptr<StateMonitor> self(std::shared_ptr<StateMonitor>(), this);
    // _observedTree and not _tree: Stop clears _tree while the handlers stay attached, and the
    // weak pointer still finds a tree that is alive.
    if (auto tree = _observedTree.lock()) {
        tree->PathSet.RemoveHandler(decltype(tree->PathSet)::Handler::BindWeak(self, &StateMonitor::OnPathSet));
        tree->PathUpdate.RemoveHandler(
            decltype(tree->PathUpdate)::Handler::BindWeak(self, &StateMonitor::OnPathUpdate));
        tree->PathDoAction.RemoveHandler(
            decltype(tree->PathDoAction)::Handler::BindWeak(self, &StateMonitor::OnPathDoAction));
    }
    if (auto mapper = _observedMapper.lock()) {
        mapper->HandlerResolved.RemoveHandler(
            decltype(mapper->HandlerResolved)::Handler::BindWeak(self, &StateMonitor::OnHandlerResolved));
        mapper->ProducerResolved.RemoveHandler(
            decltype(mapper->ProducerResolved)::Handler::BindWeak(self, &StateMonitor::OnProducerResolved));
        mapper->AssemblerResolved.RemoveHandler(
            decltype(mapper->AssemblerResolved)::Handler::BindWeak(self, &StateMonitor::OnAssemblerResolved));
    }
}

// ---- settings

std::size_t StateMonitor::MaxPendingItems() const {
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    return _maxPending;
}

void StateMonitor::MaxPendingItems(std::size_t count) {
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    // At least 1, because AddNetworkLog removes the front item when the size reaches the limit: a
    // limit of 0 would make it pop from an empty queue.
    _maxPending = std::max<std::size_t>(count, 1);
    // Lowering the limit drops the oldest items at once: 10 waiting and a new limit of 4 lose 6,
    // which are added to the count that Update reports.
    while (_pending.size() > _maxPending) {
        _pending.pop_front();
        ++_dropped;
    }
}

std::size_t StateMonitor::PendingCount() const {
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    return _pending.size();
}

// Call it before Start, which copies the format, address and name into the connection.
// LogDezEnabled alone is read at each event, so it also works later.
void StateMonitor::Configure(const Tessil::LudraDez::StateMonitorSettings& settings) {
    PacketFormat = settings.PacketFormat;
    Compressed = settings.Compressed;
    LoginIP = settings.LoginIP;
    LoginPort = settings.LoginPort;
    LoginName = settings.LoginName;
    LogDezEnabled(settings.LogDezEnabled);
}

void StateMonitor::AddDisabledPath(const DezPath& path) {
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    _disabledPaths.insert(path.ToString());
}

// Matches on the first item of a path, so one entry silences the whole branch below it;
// AddDisabledPath silences one exact path.
void StateMonitor::AddDisabledPrefix(const String& firstItem) {
    if (firstItem.IsNull()) return;
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    _disabledPrefix.insert(firstItem.str());
}

void StateMonitor::AddIncludedAssetKey(const String& assetKey) {
    if (assetKey.IsNull()) return;
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    _includedAssetKeys.insert(assetKey.str());
}

// ---- lifecycle

void StateMonitor::Start() {
    // Stop leaves _client set, so a monitor that has once made its client is not started again. A
    // refused address returns before that, and Start can be called again with another LoginIP.
    if (_client.load()) return;
    IPAddress address;
    if (!IPAddress::TryParse(LoginIP.view(), address) || !IsLoopback(address)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("State monitor refused to connect to \"" + LoginIP.str() +
                                                    "\": the monitor server must be on this machine."));
        return;
    }
    Tessil::Logs::LogInfo(Tessil::LogMessage(std::string("State monitor connecting... Packet foramt : ") +
                                             FormatName(PacketFormat) + ", Compressed : " +
                                             (Compressed ? "True" : "False")));
    // Its own traffic never enters the network log, and its packages are
    // handled on the socket's thread.
    auto client = std::make_shared<TcpNetworkClient>(PacketFormat, Compressed, false, false);
    client->LogErrorEvent(false);
    client->RegisterUpdaterFamily(std::make_shared<Updaters::StateMonitorModelUpdaterFamily>());
    client->AddService<MonitorLink>(std::make_shared<MonitorLink>(MonitorLink{weak_from_this()}));
    auto sender = std::make_shared<StateMonitorModelSender>();
    sender->SetRequester(client.get());
    // Both are stored before Connect, since its callbacks may run on the socket's thread and load
    // _sender.
    _sender.store(sender);
    _client.store(client);

    std::weak_ptr<StateMonitor> weak = weak_from_this();
    const String name = LoginName;
    _reconnected = client->Reconnected.Add([weak, name](Tessil::Object*, const Tessil::EventArgsBase&) {
        if (auto monitor = weak.lock()) monitor->SendLogin(name, true);
    });
    try {
        client->Connect(LoginIP.view(), LoginPort)
            ->OnResult([weak, name](const std::any&) {
                if (auto monitor = weak.lock()) monitor->SendLogin(name, false);
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>&) {
                Tessil::Logs::LogError(Tessil::LogMessage("Can not connect to state monitor."));
                if (auto monitor = weak.lock()) monitor->OnLoggedIn(false);
            });
    } catch (...) {
        LogFailure("Can not connect to state monitor.");
    }
}

// relogin changes the log texts and holds back OnLoggedIn, so LoggedIn is raised for the first
// login and not again after a lost connection.
void StateMonitor::SendLogin(const String& name, bool relogin) {
    auto sender = _sender.load();
    // Stop clears _sender, so a callback that comes after it ends here.
    if (!sender) return;
    auto login = std::make_shared<Login>();
    login->Name = name;
    std::weak_ptr<StateMonitor> weak = weak_from_this();
    try {
        sender->SendLogin(login, NetworkDeliveryMethods::Default, MonitorChannel)
            ->OnResult([weak, relogin](const std::shared_ptr<LoginResult>&) {
                Tessil::Logs::LogInfo(
                    Tessil::LogMessage(relogin ? "State monitor host relogged in." : "State monitor logged in."));
                if (auto monitor = weak.lock(); monitor && !relogin) monitor->OnLoggedIn(true);
            })
            .OnError([weak, relogin](const std::shared_ptr<Tessil::ErrorResult>&) {
                Tessil::Logs::LogError(
                    Tessil::LogMessage(relogin ? "Can not relogin to state monitor." : "Can not login to state monitor."));
                if (auto monitor = weak.lock(); monitor && !relogin) monitor->OnLoggedIn(false);
            });
    } catch (...) {
        LogFailure(relogin ? "Can not relogin to state monitor." : "Can not login to state monitor.");
    }
}

void StateMonitor::Stop() {
    // Without tree and mapper a SendState that is still queued returns at once.
    _tree = nullptr;
    _mapper = nullptr;
    if (auto client = _client.load()) {
        // Removed before closing, so the end of this connection cannot lead to a new login.
        if (_reconnected) client->Reconnected.Remove(_reconnected);
        _reconnected = 0;
        client->Close(String("StateMonitor shutdown"));
        client->Dispose();
    }
    // Unbound in the destructor: a socket thread may still be finishing a
    // send through it.
    _sender.store(nullptr);
    if (auto d = std::move(_dset)) d->Dispose();
    _dset = nullptr;
    {
        Tessil::LockGuard<Tessil::Mutex> guard(_sync);
        _pending.clear();
        _dropped = 0;
    }
    Tessil::Logs::LogInfo(Tessil::LogMessage("State monitor stopped."));
}

// ---- the network log

MonitorLogMessageType StateMonitor::GetMessageType(LogMessageType type) noexcept {
    // Mapped case by case and not by cast, so the two enumerations may number their members
    // differently. A value outside the enumeration becomes Debug.
    switch (type) {
        case LogMessageType::Debug: return MonitorLogMessageType::Debug;
        case LogMessageType::Info: return MonitorLogMessageType::Info;
        case LogMessageType::Warning: return MonitorLogMessageType::Warning;
        case LogMessageType::Error: return MonitorLogMessageType::Error;
    }
    return MonitorLogMessageType::Debug;
}

MonitorNetworkDirection StateMonitor::GetDirection(NetworkDirection direction) noexcept {
    switch (direction) {
        case NetworkDirection::None: return MonitorNetworkDirection::None;
        case NetworkDirection::Upload: return MonitorNetworkDirection::Upload;
        case NetworkDirection::Download: return MonitorNetworkDirection::Download;
    }
    return MonitorNetworkDirection::None;
}

void StateMonitor::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                                 const String& channelId, const Tessil::LogMessage& message) {
    Value logged = Tessil::LoggedValue(message);
    // When the message carries no value its text stands in. An empty text is used only for an
    // error, so that an error is not logged as an absent value.
    if (logged.IsNone() && (!message.Text.empty() || message.IsError())) logged = Value(message.Text);
    AddNetworkLog(type, direction, sessionId, channelId, logged);
}

void StateMonitor::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                                 const String& channelId, const Value& message) {
    if (!LogEnabled()) return;
    const auto client = _client.load();
    // Without a connection nothing is rendered or kept. Connected is enough, though: items that
    // come before the login wait in the queue until Update may send them.
    if (!client || !client->IsConnected()) return;
    // Rendered outside the lock: the lock is held for the append alone.
    auto item = std::make_shared<NetworkLogItem>();
    item->Priority = GetMessageType(type);
    item->Direction = GetDirection(direction);
    item->SessionId = sessionId;
    item->ChannelId = channelId;
    item->Value = StateNode::FromObject(message);
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    // A full queue loses its oldest item: with a limit of 3, d added to a, b, c leaves b, c, d and
    // one more in _dropped.
    if (_pending.size() >= _maxPending) {
        _pending.pop_front();
        ++_dropped;
    }
    _pending.push_back(std::move(item));
}

void StateMonitor::Update() {
    if (!LogEnabled() || !IsLoggedIn()) return;
    const auto client = _client.load();
    const auto sender = _sender.load();
    // While an earlier batch is still on the channel nothing is taken out; the items gather in
    // _pending, under its limit, and go together next time.
    if (!client || !sender || client->IsChannelBusy(MonitorChannel)) return;
    auto batch = std::make_shared<NetworkLog>();
    std::size_t dropped = 0;
    {
        // Taken out under the lock, sent after it.
        Tessil::LockGuard<Tessil::Mutex> guard(_sync);
        // Returning here loses no count: dropping leaves at least one item waiting, as the limit
        // is never below 1, so an empty queue means _dropped is 0.
        if (_pending.empty()) return;
        dropped = std::exchange(_dropped, 0);
        batch->Items.reserve(_pending.size() + 1);
        batch->Items.assign(_pending.begin(), _pending.end());
        _pending.clear();
    }
    if (dropped != 0) {
        // The batch was full while it could not leave: say what is missing, ahead of what was kept.
        auto warning = std::make_shared<NetworkLogItem>();
        warning->Priority = MonitorLogMessageType::Warning;
        warning->Direction = MonitorNetworkDirection::None;
        warning->SessionId = String("StateMonitor");
        warning->Value = StateNode::FromObject(
            Value("State monitor dropped " + std::to_string(dropped) + " network log items: too many were waiting."));
        batch->Items.insert(batch->Items.begin(), std::move(warning));
    }
    try {
        sender->SendNetworkLog(batch, NetworkDeliveryMethods::Default, MonitorChannel);
    } catch (...) {
        // The batch has left _pending by now and is not put back, so a failed send costs its
        // items.
        LogFailure("State monitor could not send its network log.");
    }
}

// ---- snapshots

std::shared_ptr<StateNode> StateMonitor::CreateDezTreeNode(const DezTree& tree) {
    auto root = MakeNode("DezTree", "DezTree", "*CoreIcon|Node");
    // The tree's root has no caption of its own here: its children hang directly under "DezTree",
    // which counts as level 1, so they start at depth 2.
    if (const auto& node = tree.RootNode()) {
        for (const auto& child : node->ChildNodes())
            if (child) root->ChildNodes.push_back(CollectDezTreeNode(*child, 2));
    }
    SortByText(root->ChildNodes);
    return root;
}

// Gives the console a fixed set of groups in a fixed order: the root's children are not sorted,
// and a group stays in place when it is empty.
std::shared_ptr<StateNode> StateMonitor::CreateDezMappingNode(const DezMapper& mapper) const {
    auto root = MakeNode("DezMapping", "DezMapping", "*CoreIcon|Mapping");
    root->ChildNodes.push_back(CollectMapping("Object", "*CoreIcon|Object", mapper.ObjectTypes()));
    root->ChildNodes.push_back(CollectMapping("Handler", "*CoreIcon|Command", mapper.HandlerTypes()));
    root->ChildNodes.push_back(CollectMapping("Producer", "*CoreIcon|Produce", mapper.ProducerTypes()));
    root->ChildNodes.push_back(CollectMapping("Assembler", "*CoreIcon|Produce", mapper.AssemblerTypes()));
    root->ChildNodes.push_back(CollectMapping("Mediator", "*CoreIcon|Mediator", mapper.MediatorTypes()));
    auto disabled = MakeNode("Disabled", "Disabled", "*CoreIcon|Remove");
    for (const auto& type : mapper.DisabledTypes()) {
        auto node = std::make_shared<StateNode>();
        node->Text = String(ShortTypeName(Tessil::Dez::Mapping::DezTypeFullName(type)));
        disabled->ChildNodes.push_back(std::move(node));
    }
    SortByText(disabled->ChildNodes);
    root->ChildNodes.push_back(std::move(disabled));
    return root;
}

void StateMonitor::SendState() {
    const auto client = _client.load();
    const auto sender = _sender.load();
    if (!client || !sender || !_tree || !_mapper) return;
    try {
        auto update = std::make_shared<FullStateUpdate>();
        update->Nodes.push_back(CreateDezTreeNode(*_tree));
        update->Nodes.push_back(CreateDezMappingNode(*_mapper));
        sender->SendFullStateUpdate(update, NetworkDeliveryMethods::Default, MonitorChannel);
    } catch (...) {
        LogFailure("State monitor could not send its state.");
    }
}

void StateMonitor::RequestState() {
    std::weak_ptr<StateMonitor> weak = weak_from_this();
    // The request can arrive on the socket's thread, while SendState walks the tree and the mapper
    // without a lock, so the work is queued. The monitor may be gone by the time it runs, hence
    // the weak pointer.
    Tessil::QueuedAction::Do([weak] {
        if (auto monitor = weak.lock()) monitor->SendState();
    });
}

// ---- assets and login events

void StateMonitor::HandleAssetUpdatedNotify(const std::vector<String>& assetKeys) {
    // Only the answer is worked out under the lock; the event is raised after it, so a handler may
    // call AddIncludedAssetKey, which takes _sync itself. One match is enough, and the event comes
    // once however many keys match.
    bool included = false;
    {
        Tessil::LockGuard<Tessil::Mutex> guard(_sync);
        for (const auto& key : assetKeys) {
            if (!key.IsNull() && _includedAssetKeys.count(key.str())) {
                included = true;
                break;
            }
        }
    }
    if (included) OnAssetUpdated();
}

void StateMonitor::OnLoggedIn(bool loggedIn) {
    if (loggedIn && !LoggedIn.IsEmpty()) LoggedIn.Invoke(this, Tessil::EventArgsBase::Empty());
}

void StateMonitor::OnAssetUpdated() {
    if (!AssetUpdated.IsEmpty()) AssetUpdated.Invoke(this, Tessil::EventArgsBase::Empty());
}

std::shared_ptr<StateMonitor> StateMonitor::Of(const Tessil::Networking::NetworkClient& client) {
    const auto link = client.GetService<MonitorLink>();
    // Null both for a client that has no link and for one whose monitor is already destroyed.
    return link ? link->Monitor.lock() : nullptr;
}

// ---- tree and mapper logging (main thread)

bool StateMonitor::IsPathDisabled(const DezPath& path) const {
    Tessil::LockGuard<Tessil::Mutex> guard(_sync);
    // The exact path first, then its first item: with the prefix "ui" set, "ui" and whatever lies
    // below it are held back. An empty path has no first item, so path[0] must not be read for it.
    if (_disabledPaths.count(path.ToString())) return true;
    if (path.Count() > 0 && !_disabledPrefix.empty()) return _disabledPrefix.count(path[0].ToString()) != 0;
    return false;
}

void StateMonitor::OnPathSet(Tessil::Object*, const DezPathValueEventArgs& e) {
    // The flag is tested before the lookup, which builds the path's text and takes _sync. That
    // lock is released again before AddNetworkLog takes it.
    if (!LogDezEnabled() || IsPathDisabled(e.Path)) return;
    // Tree events put their kind in the session field and the path in the channel field; mapper
    // events put the requested type there and send the resolved type as the value.
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Dez.Set"), String(e.Path.ToString()), e.Value());
}

void StateMonitor::OnPathUpdate(Tessil::Object*, const DezPathEventArgs& e) {
    if (!LogDezEnabled() || IsPathDisabled(e.Path)) return;
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Dez.Update"), String(e.Path.ToString()), Value());
}

void StateMonitor::OnPathDoAction(Tessil::Object*, const DezPathValueEventArgs& e) {
    if (!LogDezEnabled() || IsPathDisabled(e.Path)) return;
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Dez.DoAction"), String(e.Path.ToString()),
                  e.Value());
}

void StateMonitor::OnHandlerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperHandlerEventArgs& e) {
    if (!LogDezEnabled()) return;
    // The disabled paths and prefixes have no say over mapper events. One without a request type
    // is logged with an empty channel text.
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Mapper.Handler"),
                  String(e.RequestType ? e.RequestType->FullName() : std::string()),
                  Value(Tessil::Dez::Mapping::DezTypeFullName(e.ResolvedType)));
}

void StateMonitor::OnProducerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperProducerEventArgs& e) {
    if (!LogDezEnabled()) return;
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Mapper.Producer"),
                  String(e.RequestType ? e.RequestType->FullName() : std::string()),
                  Value(Tessil::Dez::Mapping::DezTypeFullName(e.ResolvedType)));
}

void StateMonitor::OnAssemblerResolved(Tessil::Object*, const Tessil::Dez::Mapping::DezMapperAssemblerEventArgs& e) {
    if (!LogDezEnabled()) return;
    AddNetworkLog(LogMessageType::Debug, NetworkDirection::None, String("Mapper.Assembler"),
                  String(e.RequestType ? e.RequestType->FullName() : std::string()),
                  Value(Tessil::Dez::Mapping::DezTypeFullName(e.ResolvedType)));
}

}  // namespace StateMonitoring
