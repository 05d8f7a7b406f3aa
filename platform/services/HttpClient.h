#pragma once
// HTTP GET for the resource downloads, advanced by the caller once per frame
// on the main thread: no thread of our own, no blocking call.
//
// Addresses come from the resource server's lists, so a transfer is held to
// plain HTTP(S) (redirects included), verifies TLS, gives up on a connection
// that does not open, a body that stops flowing or a transfer that outruns
// its deadline, and keeps its body within a cap. A saved body streams into a temporary file beside its target and
// replaces the target only once the whole body arrived: a failed download
// never leaves a half file under the final name.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Settings.h"

namespace Platform::Services {

namespace HttpSettingKeys {
inline constexpr const char* ConnectTimeout = "http.connect_timeout_seconds";
inline constexpr const char* LowSpeedLimit = "http.low_speed_limit_bytes";
inline constexpr const char* LowSpeedTime = "http.low_speed_time_seconds";
inline constexpr const char* MaxSavedBody = "http.max_saved_body_bytes";
inline constexpr const char* TransferTime = "http.transfer_time_seconds";
inline constexpr const char* TransferBytesPerSecond = "http.transfer_bytes_per_second";
}  // namespace HttpSettingKeys

struct HttpLimits {
    static constexpr std::size_t MaxMemoryBodyBytes = std::size_t{16} << 20;

    int64_t ConnectTimeoutSeconds = 15;
    // A transfer slower than LowSpeedLimitBytes per second for LowSpeedTimeSeconds is abandoned.
    int64_t LowSpeedLimitBytes = 1;
    int64_t LowSpeedTimeSeconds = 30;
    uint64_t MaxSavedBodyBytes = uint64_t{512} << 20;
    // The deadline of a whole transfer, from its start to its last byte:
    // TransferTimeSeconds, and one second more for every
    // TransferBytesPerSecond bytes received. A small list has a short
    // deadline, a large bundle that keeps flowing earns the time its size
    // needs, and a reply that trickles (a byte now and then, which the
    // low-speed limit lets pass) ends near TransferTimeSeconds whatever
    // length it announces.
    int64_t TransferTimeSeconds = 60;
    int64_t TransferBytesPerSecond = 1024;
    // How long one Step keeps reading while bytes keep arriving: a frame
    // takes in more than one socket buffer without stalling the game.
    int64_t StepBudgetMicroseconds = 4000;

    // The limits the settings give (each a positive decimal integer; anything
    // else keeps its default).
    static HttpLimits FromSettings(const ISettings& settings);
};

// One transfer as its caller sees it. The client fills it in; it is done once,
// and then either holds no error text (success) or an error text (failure).
class HttpRequest {
public:
    HttpRequest(std::string url, std::string savePath) : _url(std::move(url)), _savePath(std::move(savePath)) {}

    const std::string& Url() const noexcept { return _url; }
    // The file that receives the body; empty when the body stays in memory.
    const std::string& SavePath() const noexcept { return _savePath; }
    bool IsDone() const noexcept { return _done; }
    // Empty while running and after success.
    const std::string& Error() const noexcept { return _error; }
    bool Succeeded() const noexcept { return _done && _error.empty(); }
    // The address the body came from after redirects (the requested one until done).
    const std::string& FinalUrl() const noexcept { return _finalUrl.empty() ? _url : _finalUrl; }
    int64_t StatusCode() const noexcept { return _status; }
    // 0 to 1; 0 while the length is unknown, 1 once done.
    float Progress() const noexcept { return _done ? 1.0f : _progress; }
    // Bytes received (written to the file for a saved body).
    uint64_t ReceivedBytes() const noexcept { return _received; }
    // The body of a memory transfer (a saved body is in SavePath).
    const std::vector<uint8_t>& Bytes() const noexcept { return _body; }
    std::string Text() const { return std::string(_body.begin(), _body.end()); }
    // Lets the body go.
    void Dispose() noexcept { std::vector<uint8_t>().swap(_body); }

    // ---- for the clients
    std::vector<uint8_t>& MutableBody() noexcept { return _body; }
    void SetProgress(float progress) noexcept { _progress = progress; }
    void AddReceived(uint64_t bytes) noexcept { _received += bytes; }
    void Complete(int64_t status, std::string finalUrl);
    // An empty error text is replaced by a generic one: a failure always says so.
    void Fail(std::string error, int64_t status = 0, std::string finalUrl = {});

private:
    std::string _url;
    std::string _savePath;
    std::string _finalUrl;
    std::string _error;
    std::vector<uint8_t> _body;
    int64_t _status = 0;
    uint64_t _received = 0;
    float _progress = 0;
    bool _done = false;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Starts a GET of `url`. With a save path the body goes to that file (its
    // folder must exist); otherwise it stays in memory. Never throws for a
    // bad address: the request then fails on the next Step or at once.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, const std::string& savePath = {}) = 0;
    // Ends a running transfer as failed ("aborted"), removing its temporary file.
    virtual void Abort(const std::shared_ptr<HttpRequest>& request) noexcept = 0;
    // Advances every transfer without blocking; done requests are completed here.
    virtual void Step() = 0;
    virtual int32_t RunningCount() const noexcept = 0;
};

// Shared helpers of the clients for saved bodies.
namespace HttpFiles {
// A new empty file beside `target` ("<folder>/.<name>.XXXXXX"); empty on failure.
std::string CreateTemporaryBeside(const std::string& target, std::string& error);
// Renames `temporary` over `target`; false with the reason on failure (the temporary is removed).
bool ReplaceTarget(const std::string& temporary, const std::string& target, std::string& error) noexcept;
}  // namespace HttpFiles

// libcurl's multi interface.
class CurlHttpClient final : public IHttpClient {
public:
    // The monotonic clock that the transfers' deadlines are read on; none:
    // the system's steady clock.
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

    explicit CurlHttpClient(HttpLimits limits = {}, SteadyNow now = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url, const std::string& savePath = {}) override;
    void Abort(const std::shared_ptr<HttpRequest>& request) noexcept override;
    void Step() override;
    int32_t RunningCount() const noexcept override { return static_cast<int32_t>(_transfers.size()); }
    const HttpLimits& Limits() const noexcept { return _limits; }

    struct Transfer;

private:
    void Finish(Transfer& transfer, int code) noexcept;
    // Ends the transfers past their deadline as failed.
    void EndOverdue();
    void Release(Transfer& transfer) noexcept;

    HttpLimits _limits;
    SteadyNow _now;
    void* _multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> _transfers;  // by easy handle
};

}  // namespace Platform::Services
