/*
 * Runs downloads one after another around a single shared QueueState. The Add methods check names
 * and queue a task, StartDownload moves the front task into Current, and Download starts a routine
 * that issues the request and polls it until it is done. The routine ends in DownloadSuccess,
 * which goes on to the next task or fires the FinishAll handlers, or in Interrupt, which reports
 * the error and leaves waiting tasks queued until something calls StartDownload again. Callbacks
 * may re-enter these methods, so state is cleared before they run and checked again afterwards.
 */
#include "app/DownloadManager.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>

#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/PathUtility.h"
#include "helpers/PathConfig.h"
#include "game/views/RoutineHelper.h"

namespace Varnik::AssetsBundles {

namespace fs = std::filesystem;
using Helpers::PathConfig;
using Helpers::RoutineHelper;
using Platform::Services::HttpRequest;
using Platform::Services::IHttpClient;

namespace {
// The running task sits in Current and no longer in Queue. Current can be set while Routine is 0,
// for instance after SetHttpClient stopped the transfer; DownloadAgain then starts that same task
// anew.
struct QueueState {
    std::deque<std::shared_ptr<DownloadTask>> Queue;
    std::shared_ptr<DownloadTask> Current;
    bool IsStop = false;
    int32_t ReconnectTimes = 0;
    // The transfer and routine of the current task.
    std::shared_ptr<HttpRequest> Request;
    RoutineHelper::RoutineId Routine = 0;
    // Weak, so the queue does not keep the helper alive; StopRoutine skips a helper that is
    // already gone.
    std::weak_ptr<RoutineHelper> Helper;
    uint64_t Run = 0;  // bumped by every start or stop of a routine
    // A task queued while the current task's error callback runs starts once
    // that task is forgotten.
    bool InErrorCallback = false;
    bool QueuedDuringError = false;
    std::map<DownloadManager::SubscriptionId, std::function<void()>> FinishAll;
    DownloadManager::SubscriptionId NextSubscription = 0;
    std::shared_ptr<IHttpClient> Client;
    DownloadManager::UiLog Log;
    Platform::Handle<HttpFrameStep> Pump;
};

// Built on first use and shared by every method here. There is no lock, so all calls belong on the
// main thread.
QueueState& State() {
    static QueueState state;
    return state;
}

// Rethrows to get at the message. The text belongs to the exception object, so callers hold their
// exception_ptr while they copy it.
const char* What(const std::exception_ptr& e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown error";
    }
}

// Runs a callback of the caller; whatever it throws is logged.
template <class F>
void GuardCallback(const char* which, const std::string& url, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        const auto e = std::current_exception();
        Tessil::Logs::LogError(std::string("The ") + which + " callback of " + url + " failed: " + What(e));
    }
}

// Ends the routine and its transfer but leaves Current alone, so each caller decides what becomes
// of the task. Code inside the routine sets Routine to 0 first: the helper is then not asked to
// stop the routine that is executing, which ends by returning false.
void StopRoutine(QueueState& s) noexcept {
    // Even if the helper cannot be reached, a routine of an earlier start sees a different number
    // on its next step and quits.
    ++s.Run;
    if (s.Routine) {
        if (auto helper = s.Helper.lock()) helper->StopRoutine(s.Routine);
        s.Routine = 0;
    }
    if (s.Request) {
        if (!s.Request->IsDone() && s.Client) s.Client->Abort(s.Request);
        s.Request.reset();
    }
}

// Creates the folder part of a saved task's path one level at a time,
// checking at each level that, links resolved, it still lies inside the
// download folder: a link cannot lead a save (or a new folder) out of it.
// Empty when fine, else the reason.
std::string PrepareSaveFolder(const std::string& savePath) {
    const std::string root = PathConfig::DownloadedPath();
    if (savePath.compare(0, root.size(), root) != 0)
        return "The save path \"" + savePath + "\" is not in the download folder.";
    // With the root "d/" and the path "d/a/b.bin" this leaves "a/b.bin", so the loop below has
    // only the folder "a" to create.
    const std::string relative = savePath.substr(root.size());
    if (!DownloadManager::IsSafeName(relative)) return "The save path \"" + savePath + "\" is unsafe.";
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return "Cannot create the download folder \"" + root + "\": " + ec.message();
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return "Cannot resolve the download folder: " + ec.message();
    // Compares whole path components after links are resolved. A plain text prefix would take
    // "/data/dl2" to be inside "/data/dl". The path must exist, since canonical fails otherwise
    // and the answer is then false.
    const auto inside = [&](const fs::path& p) {
        std::error_code e;
        const fs::path real = fs::canonical(p, e);
        if (e) return false;
        auto f = real.begin();
        for (auto r = realRoot.begin(); r != realRoot.end(); ++r, ++f)
            if (f == real.end() || *r != *f) return false;
        return true;
    };
    fs::path at(root);
    const fs::path parts = fs::path(relative).parent_path();
    for (const auto& part : parts) {
        at /= part;
        if (!fs::exists(at, ec)) fs::create_directory(at, ec);
        if (ec) return "Cannot create the folder \"" + at.string() + "\": " + ec.message();
        // Checked before the next level is made, so no folder is created beyond a link that leads
        // out.
        if (!inside(at)) return "The save path \"" + savePath + "\" leads outside the download folder.";
    }
    // A file that does not exist yet is the normal case: is_directory then answers false, and its
    // error code is ignored.
    if (fs::is_directory(savePath, ec)) return "The save path \"" + savePath + "\" is a folder.";
    return {};
}
}  // namespace

void HttpFrameStep::Update() {
    // The local shared_ptr keeps the client alive through Step, even if something that runs in it
    // replaces the client.
    if (auto client = State().Client) client->Step();
}

void DownloadManager::SetUiLog(UiLog log) { State().Log = std::move(log); }

// Swallows whatever the hook or the log throws, so a failing log cannot break off the queue step
// that writes to it.
void DownloadManager::WriteUiLog(Tessil::LogMessageType type, const std::string& text) noexcept {
    try {
        if (const auto& log = State().Log) {
            log(type, text);
            return;
        }
        Tessil::Logs::AddLog(type, text);
    } catch (...) {
    }
}

void DownloadManager::SetHttpClient(std::shared_ptr<IHttpClient> client) {
    auto& s = State();
    // Must come before the swap: an unfinished request has to be aborted on the client that made
    // it.
    StopRoutine(s);
    s.Client = std::move(client);
}

void DownloadManager::UseSettings(const Platform::Services::ISettings& settings) {
    SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(Platform::Services::HttpLimits::FromSettings(settings)));
}

std::shared_ptr<IHttpClient> DownloadManager::HttpClient() {
    auto& s = State();
    if (!s.Client) s.Client = std::make_shared<Platform::Services::CurlHttpClient>();
    return s.Client;
}

void DownloadManager::EnsureFrameStep() {
    auto& s = State();
    // A live pump is reused, so the client is not stepped twice in a frame. One that is being torn
    // down does not count.
    if (auto live = s.Pump.Lock(); live && !live->IsGoingAway()) return;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return;
    auto obj = engine->CreateObject("HttpFrameStep");
    engine->KeepAcrossLoads(obj.get());
    auto pump = obj->AddComponent<HttpFrameStep>();
    pump->SetUpdateOrder(HttpFrameStep::Order);
    s.Pump = pump;
}

// "a/b.bin" gives "b.bin", a text without a slash comes back whole, and one that ends in a slash
// gives an empty name.
std::string DownloadManager::FileNameOf(std::string_view url) {
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

bool DownloadManager::IsSafeName(std::string_view name) {
    // The base "root" is arbitrary; what counts is whether SafeCombine accepts the name below it.
    return Tessil::Helpers::PathUtility::SafeCombine("root", name).has_value();
}

// Reports the task without queueing it. The error callback runs before the Add method returns, so
// a caller of the saving variants does not yet hold the returned task at that point.
void DownloadManager::Refuse(const std::shared_ptr<DownloadTask>& task, const std::string& reason) {
    Tessil::Logs::LogError("Download refused: " + reason);
    WriteUiLog(Tessil::LogMessageType::Error, "下载中断: " + FileNameOf(task->Url));
    GuardCallback("error", task->Url, [&] {
        if (task->ErrorHandle) task->ErrorHandle(task);
    });
}

void DownloadManager::Queue(std::shared_ptr<DownloadTask> task) {
    State().Queue.push_back(std::move(task));
    StartDownload();
}

void DownloadManager::AddDownloadTask(const std::string& name, Callback onResult, Callback onError) {
    // Built before the name check because Refuse needs the task's address and error callback.
    auto task = std::make_shared<DownloadTask>(PathConfig::ConverToUrl(name), std::move(onResult), std::move(onError));
    if (!IsSafeName(name)) return Refuse(task, "unsafe file name \"" + name + "\"");
    Queue(std::move(task));
}

void DownloadManager::AddDownloadUrlTask(const std::string& url, Callback onResult, Callback onError) {
    Queue(std::make_shared<DownloadTask>(url, std::move(onResult), std::move(onError)));
}

std::shared_ptr<DownloadTask> DownloadManager::AddDownloadAndSaveTask(const std::string& name, Callback onResult,
                                                                      Callback onError) {
    return AddDownloadAndSaveTask(name, name, std::move(onResult), std::move(onError));
}

std::shared_ptr<DownloadTask> DownloadManager::AddDownloadAndSaveTask(const std::string& name,
                                                                      const std::string& savePath, Callback onResult,
                                                                      Callback onError) {
    auto task = std::make_shared<DownloadTask>(PathConfig::ConverToUrl(name), std::move(onResult), std::move(onError));
    task->Name = name;
    // The root is put in front as plain text; PrepareSaveFolder later cuts the same prefix off
    // again.
    task->SavePath = PathConfig::DownloadedPath() + savePath;
    if (!IsSafeName(name)) {
        Refuse(task, "unsafe file name \"" + name + "\"");
    } else if (!IsSafeName(savePath)) {
        Refuse(task, "unsafe save path \"" + savePath + "\"");
    } else {
        Queue(task);
    }
    return task;
}

// Compares pointers, not names or addresses: another task for the same file stays queued. The
// running task is not found, as it has already left the queue.
bool DownloadManager::RemoveWaitingTask(const std::shared_ptr<DownloadTask>& task) {
    auto& queue = State().Queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (*it == task) {
            queue.erase(it);
            return true;
        }
    }
    return false;
}

// Safe to call at any time: with a current task it starts nothing, with waiting tasks it starts
// the front one, and with neither it fires the FinishAll handlers.
void DownloadManager::StartDownload() {
    auto& s = State();
    s.IsStop = false;
    Tessil::Logs::LogDebug("开始下载 downloadQueue.Count: " + std::to_string(s.Queue.size()));
    s.ReconnectTimes = 0;
    if (s.Current) {
        // The failed task is still current while its error callback runs, so nothing can start
        // yet. The flag tells Interrupt to start the queue afterwards.
        if (s.InErrorCallback) s.QueuedDuringError = true;
        return;
    }
    if (!s.Queue.empty()) {
        s.Current = s.Queue.front();
        s.Queue.pop_front();
        Download(s.Current);
        return;
    }
    FinishDownload();
}

// Each subscription fires once. The handlers are moved out first, so one that subscribes again
// waits for the next time the queue runs dry instead of changing the map under the loop.
void DownloadManager::FinishDownload() {
    auto& s = State();
    if (s.FinishAll.empty()) return;
    auto handlers = std::move(s.FinishAll);
    s.FinishAll.clear();
    for (auto& entry : handlers) GuardCallback("FinishAll", "the queue", [&] { entry.second(); });
}

void DownloadManager::Download(const std::shared_ptr<DownloadTask>& task) {
    auto& s = State();
    StopRoutine(s);
    // Read after StopRoutine has bumped it, so it is the number of this start.
    const uint64_t run = s.Run;
    auto helper = RoutineHelper::Instance();
    if (!helper) {
        Tessil::Logs::LogError("Download Failed: " + task->Url + " (no engine to run the download)");
        return Interrupt(task);
    }
    // Makes sure a client exists, since the routine uses st.Client without a check.
    HttpClient();
    EnsureFrameStep();
    s.Helper = helper;
    // Shared, so that copies of the routine's function object continue from the same step: 0
    // prepares and requests, 1 checks once for a stop, 2 polls.
    auto phase = std::make_shared<int>(0);
    s.Routine = helper->StartRoutine([task, run, phase]() -> bool {
        auto& st = State();
        if (st.Run != run) return false;  // stopped or restarted meanwhile
        try {
            if (*phase == 0) {
                Tessil::Logs::LogDebug("Download: " + task->Url);
                std::string savePath;
                if (!task->SavePath.IsNull()) {
                    savePath = task->SavePath.str();
                    if (const std::string error = PrepareSaveFolder(savePath); !error.empty()) {
                        Tessil::Logs::LogError("Download Failed: " + task->Url + " (" + error + ")");
                        // Cleared before Interrupt, which may start another task; its StopRoutine
                        // would otherwise stop the routine that is executing here.
                        st.Routine = 0;
                        Interrupt(task);
                        return false;
                    }
                }
                st.Request = st.Client->Get(task->Url, savePath);
                *phase = 1;
                return true;
            }
            if (*phase == 1) {
                // The task was stopped or replaced after its request went out: the transfer is
                // aborted and no callback runs.
                if (st.IsStop || st.Current != task) {
                    st.Routine = 0;
                    StopRoutine(st);
                    return false;
                }
                *phase = 2;
            }
            // The local copy is needed below, because st.Request is reset and a callback may
            // already have started the next transfer.
            auto request = st.Request;
            if (!request) return false;
            if (!request->IsDone()) return true;
            // State is released before the callbacks, so a task started from them stores its own
            // routine and request, and nothing here overwrites them afterwards.
            st.Routine = 0;
            st.Request.reset();
            if (request->Succeeded()) {
                WriteUiLog(Tessil::LogMessageType::Info, "下载成功: " + request->FinalUrl());
                task->Response = request;
                DownloadSuccess(task);
            } else {
                Tessil::Logs::LogError("Download Failed: " + task->Url);
                Tessil::Logs::LogDebug(task->Url + ": " + request->Error());
                Interrupt(task);
                // After the error callback only. A successful request is left to its result
                // callback.
                request->Dispose();
            }
        } catch (...) {
            const auto e = std::current_exception();
            Tessil::Logs::LogError("Download Failed: " + task->Url + " (" + What(e) + ")");
            // If this throws after run 7 has already led to run 8, the new download must not be
            // stopped for the old one's error.
            if (st.Run == run) {
                st.Routine = 0;
                StopRoutine(st);
                Interrupt(task);
            }
        }
        return false;
    });
}

void DownloadManager::DownloadSuccess(const std::shared_ptr<DownloadTask>& task) {
    auto& s = State();
    if (s.Current != task) return;
    GuardCallback("result", task->Url, [&] {
        if (task->ResultHandle) task->ResultHandle(task);
    });
    // The callback may have cleared the queue or moved on to another task, so only this task's own
    // place is freed. A task queued in the callback had to wait for this and starts below.
    if (s.Current == task) s.Current.reset();
    if (!s.Queue.empty())
        StartDownload();
    else if (!s.Current)
        FinishDownload();
}

void DownloadManager::Interrupt(const std::shared_ptr<DownloadTask>& task) {
    auto& s = State();
    WriteUiLog(Tessil::LogMessageType::Error, "下载中断: " + FileNameOf(task->Url));
    // An error callback can start a download that fails at once and lands here again. Only the
    // outermost call then restarts the queue, after its own task is forgotten.
    const bool nested = s.InErrorCallback;
    s.InErrorCallback = true;
    GuardCallback("error", task->Url, [&] {
        if (task->ErrorHandle) task->ErrorHandle(task);
    });
    s.InErrorCallback = nested;
    if (s.Current == task) s.Current.reset();
    if (s.QueuedDuringError && !s.Current && !nested) {
        s.QueuedDuringError = false;
        StartDownload();
    }
}

// Drops every task without calling its callbacks. FinishAll subscriptions stay and do not fire
// here; IsStop holds until the next StartDownload.
void DownloadManager::StopAndClearTask() {
    auto& s = State();
    s.IsStop = true;
    StopRoutine(s);
    s.Current.reset();
    s.Queue.clear();
    s.QueuedDuringError = false;
}

// Skips the current task: the UI log gets a line, but its error callback is not called. Current
// must be empty before StartDownload, which otherwise returns without starting anything.
void DownloadManager::StopAndStartNextTask() {
    auto& s = State();
    if (s.Current) WriteUiLog(Tessil::LogMessageType::Error, "下载中断: " + FileNameOf(s.Current->Url));
    StopRoutine(s);
    s.Current.reset();
    StartDownload();
}

void DownloadManager::RetryDownload() { DownloadAgain(); }

void DownloadManager::DownloadAgain() {
    auto& s = State();
    if (s.Current && s.Routine) return;  // its transfer is still running
    ++s.ReconnectTimes;
    if (!s.Current)
        StartDownload();
    else
        Download(s.Current);
}

void DownloadManager::ConnectNow() {
    auto helper = RoutineHelper::Instance();
    if (!helper || !helper->IsCallScheduled("downloadAgain")) return;
    // Cancelled first, so the scheduled retry does not run again after this one.
    helper->CancelCall("downloadAgain");
    State().ReconnectTimes = -1;
    DownloadAgain();
}

bool DownloadManager::isReconnecting() {
    auto helper = RoutineHelper::Instance();
    return helper && helper->IsCallScheduled("downloadAgain");
}

// Two per counted attempt: a count of 3 gives 6.0.
float DownloadManager::reconnectWaiting() { return static_cast<float>(State().ReconnectTimes) * 2.0f; }

// A fraction: 1 when idle, and 0 while a current task has no request yet.
float DownloadManager::GetCurrentProcess() {
    auto& s = State();
    if (!s.Current) return 1.0f;
    return s.Request ? s.Request->Progress() : 0.0f;
}

std::string DownloadManager::GetCurrentProcessText() {
    if (!State().Current) return "100%";
    char text[32];
    // to_chars ignores the locale, so the separator is a point everywhere: 0.4567 becomes "45.67".
    // It writes no terminator, hence the string is built up to end.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, GetCurrentProcess() * 100.0f,
                                         std::chars_format::fixed, 2);
    return (ec == std::errc() ? std::string(text, end) : std::string("0.00")) + "%";
}

int32_t DownloadManager::GetDownloadCount() {
    auto& s = State();
    return static_cast<int32_t>(s.Queue.size()) + (s.Current ? 1 : 0);
}

// Ids start at 1. An empty handler still gets an id but is not stored; removing such an id does
// nothing.
DownloadManager::SubscriptionId DownloadManager::AddFinishAll(std::function<void()> handler) {
    auto& s = State();
    const SubscriptionId id = ++s.NextSubscription;
    if (handler) s.FinishAll.emplace(id, std::move(handler));
    return id;
}

void DownloadManager::RemoveFinishAll(SubscriptionId id) { State().FinishAll.erase(id); }

void DownloadManager::ResetForTests() {
    auto& s = State();
    // Done while the old client and routine id are still known, since the assignment below
    // discards both.
    StopRoutine(s);
    s = QueueState();
}

}  // namespace Varnik::AssetsBundles
