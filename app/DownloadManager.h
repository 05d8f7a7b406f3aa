#pragma once
// The one download queue of the client: files from the resource server,
// fetched strictly one at a time by a routine that advances once per frame on
// the main thread, each reported to its own callbacks.
//
// File names come from the server's lists. A name that would leave the
// download folder (rooted, "..", a backslash, a NUL, an empty part, or a
// folder that resolves outside it through a link) fails its task before any
// request. A failed transfer leaves nothing under the final name (the HTTP
// client streams into a temporary file and renames it on success). Callbacks
// that throw are logged and never stall the queue.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"
#include "platform/engine/Engine.h"
#include "platform/services/HttpClient.h"

namespace Varnik::AssetsBundles {

inline constexpr const char* TessilNamespace = "Varnik.AssetsBundles";

class DownloadTask {
public:
    using Handle = std::function<void(const std::shared_ptr<DownloadTask>&)>;

    DownloadTask() = default;
    explicit DownloadTask(std::string url) : Url(std::move(url)) {}
    DownloadTask(std::string url, Handle onResult, Handle onError)
        : Url(std::move(url)), ResultHandle(std::move(onResult)), ErrorHandle(std::move(onError)) {}

    // The finished request, set on success only; the result callback owns it.
    // For a saved body the bytes are in SavePath, not in the request.
    std::shared_ptr<Platform::Services::HttpRequest> Response;
    std::string Url;
    Tessil::String SavePath;
    Tessil::String Name;
    Handle ResultHandle;
    Handle ErrorHandle;
};

class DownloadManager {
public:
    using Callback = DownloadTask::Handle;
    using UiLog = std::function<void(Tessil::LogMessageType, const std::string&)>;

    // The on-screen log. Boot wires it to Rexes.AddUiLog; until then lines go
    // to the framework log at their level.
    static void SetUiLog(UiLog log);
    static void WriteUiLog(Tessil::LogMessageType type, const std::string& text) noexcept;
    // The HTTP client of the queue; until one is set, libcurl with the
    // default limits (boot hands in one made from the settings).
    static void SetHttpClient(std::shared_ptr<Platform::Services::IHttpClient> client);
    // libcurl with the limits the settings give (time-outs, deadlines, sizes).
    static void UseSettings(const Platform::Services::ISettings& settings);
    static std::shared_ptr<Platform::Services::IHttpClient> HttpClient();
    // The component that steps the client once per frame before the routines
    // run, made on first use on the current engine.
    static void EnsureFrameStep();

    static void AddDownloadTask(const std::string& name, Callback onResult, Callback onError);
    static void AddDownloadUrlTask(const std::string& url, Callback onResult, Callback onError);
    // The saving variants answer the task they made (refused ones included),
    // so that its owner can take it back out of the queue.
    static std::shared_ptr<DownloadTask> AddDownloadAndSaveTask(const std::string& name, Callback onResult,
                                                                Callback onError);
    static std::shared_ptr<DownloadTask> AddDownloadAndSaveTask(const std::string& name, const std::string& savePath,
                                                                Callback onResult, Callback onError);
    // Takes a task that still waits out of the queue; false when it is not
    // waiting (running, done or never queued).
    static bool RemoveWaitingTask(const std::shared_ptr<DownloadTask>& task);
    static void StartDownload();
    // Starts the download routine of `task` on the routine helper.
    static void Download(const std::shared_ptr<DownloadTask>& task);
    static void StopAndClearTask();
    static void StopAndStartNextTask();
    // Does nothing while the current task's transfer runs.
    static void RetryDownload();
    static void DownloadAgain();
    static void ConnectNow();
    static bool isReconnecting();
    static float reconnectWaiting();
    static float GetCurrentProcess();
    static std::string GetCurrentProcessText();
    static int32_t GetDownloadCount();

    using SubscriptionId = uint64_t;
    static SubscriptionId AddFinishAll(std::function<void()> handler);
    static void RemoveFinishAll(SubscriptionId id);

    // Tests only: a fresh queue (no client, no log hook, nothing pending).
    static void ResetForTests();

    // The part of an address after its last "/".
    static std::string FileNameOf(std::string_view url);
    // A name relative to the resource address or the download folder that
    // stays inside it.
    static bool IsSafeName(std::string_view name);

private:
    static void Queue(std::shared_ptr<DownloadTask> task);
    static void Refuse(const std::shared_ptr<DownloadTask>& task, const std::string& reason);
    static void FinishDownload();
    static void DownloadSuccess(const std::shared_ptr<DownloadTask>& task);
    static void Interrupt(const std::shared_ptr<DownloadTask>& task);
};

// Steps the queue's HTTP client once a frame, ahead of every routine.
class HttpFrameStep final : public Platform::Component {
    TESSIL_CLASS(HttpFrameStep, Platform::Component)
    static constexpr int32_t Order = -1000000;
    void Update() override;
};

}  // namespace Varnik::AssetsBundles
