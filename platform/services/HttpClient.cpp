#include "platform/services/HttpClient.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <curl/curl.h>
#include <unistd.h>

#include "framework/core/environment/Logs.h"

namespace Platform::Services {

namespace fs = std::filesystem;

namespace {
int64_t PositiveSetting(const ISettings& settings, const char* key, int64_t fallback) {
    const auto text = settings.Find(key);
    if (!text) return fallback;
    int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || p != end || value <= 0) {
        Tessil::Logs::LogWarning("Setting " + std::string(key) + " is no positive integer: \"" + *text + "\".");
        return fallback;
    }
    return value;
}

void GlobalInit() {
    // Once per process, before any handle; never undone (other users of
    // libcurl in the process may still hold handles at exit).
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}
}  // namespace

HttpLimits HttpLimits::FromSettings(const ISettings& settings) {
    HttpLimits limits;
    limits.ConnectTimeoutSeconds = PositiveSetting(settings, HttpSettingKeys::ConnectTimeout, limits.ConnectTimeoutSeconds);
    limits.LowSpeedLimitBytes = PositiveSetting(settings, HttpSettingKeys::LowSpeedLimit, limits.LowSpeedLimitBytes);
    limits.LowSpeedTimeSeconds = PositiveSetting(settings, HttpSettingKeys::LowSpeedTime, limits.LowSpeedTimeSeconds);
    limits.MaxSavedBodyBytes = static_cast<uint64_t>(
        PositiveSetting(settings, HttpSettingKeys::MaxSavedBody, static_cast<int64_t>(limits.MaxSavedBodyBytes)));
    limits.TransferTimeSeconds = PositiveSetting(settings, HttpSettingKeys::TransferTime, limits.TransferTimeSeconds);
    limits.TransferBytesPerSecond =
        PositiveSetting(settings, HttpSettingKeys::TransferBytesPerSecond, limits.TransferBytesPerSecond);
    return limits;
}

void HttpRequest::Complete(int64_t status, std::string finalUrl) {
    _status = status;
    _finalUrl = std::move(finalUrl);
    _progress = 1;
    _done = true;
}

void HttpRequest::Fail(std::string error, int64_t status, std::string finalUrl) {
    _error = error.empty() ? std::string("The download failed.") : std::move(error);
    _status = status;
    _finalUrl = std::move(finalUrl);
    Dispose();
    _done = true;
}

std::string HttpFiles::CreateTemporaryBeside(const std::string& target, std::string& error) {
    const fs::path path(target);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "Cannot create a temporary file beside \"" + target + "\": " + std::strerror(errno);
        return {};
    }
    ::close(fd);
    return pattern;
}

bool HttpFiles::ReplaceTarget(const std::string& temporary, const std::string& target, std::string& error) noexcept {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (!ec) return true;
    error = "Cannot replace \"" + target + "\": " + ec.message();
    fs::remove(temporary, ec);
    return false;
}

struct CurlHttpClient::Transfer {
    CURL* Easy = nullptr;
    std::shared_ptr<HttpRequest> Request;
    const HttpLimits* Limits = nullptr;
    std::FILE* File = nullptr;
    std::string Temporary;
    std::string WriteError;
    std::chrono::steady_clock::time_point Started;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    HttpRequest& request = *t.Request;
    if (t.File) {
        if (request.ReceivedBytes() + n > t.Limits->MaxSavedBodyBytes) {
            t.WriteError = "The body is larger than " + std::to_string(t.Limits->MaxSavedBodyBytes) + " bytes.";
            return 0;
        }
        if (std::fwrite(data, 1, n, t.File) != n) {
            t.WriteError = "Cannot write \"" + t.Temporary + "\": " + std::strerror(errno);
            return 0;
        }
    } else {
        auto& body = request.MutableBody();
        if (body.size() + n > HttpLimits::MaxMemoryBodyBytes) {
            t.WriteError = "The body is larger than " + std::to_string(HttpLimits::MaxMemoryBodyBytes) + " bytes.";
            return 0;
        }
        body.insert(body.end(), data, data + n);
    }
    request.AddReceived(n);
    return n;
}

int TransferInfo(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    if (total > 0) {
        const double p = static_cast<double>(now) / static_cast<double>(total);
        t.Request->SetProgress(static_cast<float>(p < 0 ? 0 : p > 1 ? 1 : p));
    }
    return 0;
}
}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits, SteadyNow now) : _limits(limits), _now(std::move(now)) {
    if (!_now) _now = [] { return std::chrono::steady_clock::now(); };
    GlobalInit();
    _multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    while (!_transfers.empty()) {
        auto request = _transfers.begin()->second->Request;
        Abort(request);
    }
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const std::string& savePath) {
    auto request = std::make_shared<HttpRequest>(url, savePath);
    auto t = std::make_unique<Transfer>();
    t->Request = request;
    t->Limits = &_limits;
    t->Started = _now();
    if (!_multi) {
        request->Fail("The HTTP client could not start.");
        return request;
    }
    if (!savePath.empty()) {
        std::string error;
        t->Temporary = HttpFiles::CreateTemporaryBeside(savePath, error);
        if (t->Temporary.empty() || !(t->File = std::fopen(t->Temporary.c_str(), "wb"))) {
            if (!t->Temporary.empty()) {
                error = "Cannot open \"" + t->Temporary + "\".";
                std::error_code ec;
                fs::remove(t->Temporary, ec);
            }
            request->Fail(error);
            return request;
        }
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        Release(*t);
        request->Fail("The HTTP client could not start a transfer.");
        return request;
    }
    t->Easy = easy;
    const curl_off_t cap = t->File ? static_cast<curl_off_t>(_limits.MaxSavedBodyBytes)
                                   : static_cast<curl_off_t>(HttpLimits::MaxMemoryBodyBytes);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_limits.ConnectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(_limits.LowSpeedLimitBytes));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(_limits.LowSpeedTimeSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->ErrorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &TransferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        Release(*t);
        request->Fail("The HTTP client could not queue the transfer.");
        return request;
    }
    _transfers.emplace(easy, std::move(t));
    return request;
}

void CurlHttpClient::Release(Transfer& t) noexcept {
    if (t.Easy) {
        if (_multi) curl_multi_remove_handle(static_cast<CURLM*>(_multi), t.Easy);
        curl_easy_cleanup(t.Easy);
        t.Easy = nullptr;
    }
    if (t.File) {
        std::fclose(t.File);
        t.File = nullptr;
    }
}

void CurlHttpClient::Abort(const std::shared_ptr<HttpRequest>& request) noexcept {
    for (auto it = _transfers.begin(); it != _transfers.end(); ++it) {
        if (it->second->Request != request) continue;
        auto t = std::move(it->second);
        _transfers.erase(it);
        Release(*t);
        if (!t->Temporary.empty()) {
            std::error_code ec;
            fs::remove(t->Temporary, ec);
        }
        if (!request->IsDone()) request->Fail("aborted");
        return;
    }
}

void CurlHttpClient::Finish(Transfer& t, int code) noexcept {
    HttpRequest& request = *t.Request;
    long status = 0;
    char* effective = nullptr;
    curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(t.Easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::string finalUrl = effective ? effective : "";
    std::string error;
    if (code != CURLE_OK) {
        error = !t.WriteError.empty() ? t.WriteError
                : t.ErrorBuffer[0]    ? std::string(t.ErrorBuffer)
                                      : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
    }
    if (t.File && (std::fflush(t.File) != 0 || std::ferror(t.File)) && error.empty())
        error = "Cannot write \"" + t.Temporary + "\".";
    Release(t);  // closes the file before it is renamed
    if (!t.Temporary.empty()) {
        if (error.empty()) {
            if (!HttpFiles::ReplaceTarget(t.Temporary, request.SavePath(), error) && error.empty()) error = "rename failed";
        } else {
            std::error_code ec;
            fs::remove(t.Temporary, ec);
        }
    }
    if (error.empty())
        request.Complete(status, std::move(finalUrl));
    else
        request.Fail(std::move(error), status, std::move(finalUrl));
}

void CurlHttpClient::Step() {
    if (!_multi || _transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    const auto received = [this] {
        uint64_t total = 0;
        for (const auto& [easy, t] : _transfers) total += t->Request->ReceivedBytes();
        return total;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(_limits.StepBudgetMicroseconds);
    int running = 0;
    for (uint64_t before = received();;) {
        curl_multi_perform(multi, &running);
        const uint64_t now = received();
        if (now == before || running == 0 || std::chrono::steady_clock::now() >= until) break;
        before = now;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = _transfers.find(msg->easy_handle);
        if (it == _transfers.end()) continue;
        const int code = msg->data.result;
        auto t = std::move(it->second);
        _transfers.erase(it);
        Finish(*t, code);
    }
    EndOverdue();
}

void CurlHttpClient::EndOverdue() {
    const auto now = _now();
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        Transfer& t = *it->second;
        const uint64_t received = t.Request->ReceivedBytes();
        // In seconds as doubles: settings may give limits whose product with
        // a clock's ticks would overflow an integer.
        const double allowed = static_cast<double>(_limits.TransferTimeSeconds) +
                               static_cast<double>(received) / static_cast<double>(_limits.TransferBytesPerSecond);
        if (std::chrono::duration<double>(now - t.Started).count() <= allowed) {
            ++it;
            continue;
        }
        auto owned = std::move(it->second);
        it = _transfers.erase(it);
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%.1f", allowed);
        owned->WriteError = std::string("The transfer did not end within its deadline of ") + seconds + " s (" +
                            std::to_string(received) + " bytes received).";
        Finish(*owned, CURLE_OPERATION_TIMEDOUT);
    }
}

}  // namespace Platform::Services
