#pragma once
// An HTTP client without a network: answers are set per address, each done
// after a given number of steps; saved bodies go through a temporary file and
// a rename as with the real client.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace Platform::Services::Testing {

struct FakeResponse {
    std::string Body;
    // Empty for success.
    std::string Error;
    int64_t Status = 200;
    // Steps until the request is done (at least 1).
    int32_t Steps = 1;
    // Where the body came from after redirects; the address when empty.
    std::string FinalUrl;
};

class FakeHttpClient final : public IHttpClient {
public:
    void SetResponse(const std::string& url, FakeResponse response) { _responses[url] = std::move(response); }
    // Addresses without a response answer 404.

    std::shared_ptr<HttpRequest> Get(const std::string& url, const std::string& savePath = {}) override;
    void Abort(const std::shared_ptr<HttpRequest>& request) noexcept override;
    void Step() override;
    int32_t RunningCount() const noexcept override { return static_cast<int32_t>(_running.size()); }

    // Every requested address, in order.
    const std::vector<std::string>& Requested() const noexcept { return _requested; }
    int32_t StepCount() const noexcept { return _steps; }
    // Set while a transfer runs; a call to Get while one runs is counted here.
    int32_t MaxConcurrent() const noexcept { return _maxConcurrent; }

private:
    struct Running {
        std::shared_ptr<HttpRequest> Request;
        FakeResponse Response;
        int32_t Left;
    };
    std::map<std::string, FakeResponse> _responses;
    std::vector<Running> _running;
    std::vector<std::string> _requested;
    int32_t _steps = 0;
    int32_t _maxConcurrent = 0;
};

}  // namespace Platform::Services::Testing
