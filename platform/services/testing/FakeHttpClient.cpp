#include "platform/services/testing/FakeHttpClient.h"

#include <fstream>

namespace Platform::Services::Testing {

std::shared_ptr<HttpRequest> FakeHttpClient::Get(const std::string& url, const std::string& savePath) {
    _requested.push_back(url);
    auto request = std::make_shared<HttpRequest>(url, savePath);
    FakeResponse response;
    if (auto it = _responses.find(url); it != _responses.end()) {
        response = it->second;
    } else {
        response.Status = 404;
        response.Error = "The requested URL returned error: 404";
    }
    _running.push_back({request, std::move(response), 0});
    _running.back().Left = std::max(1, _running.back().Response.Steps);
    _maxConcurrent = std::max(_maxConcurrent, static_cast<int32_t>(_running.size()));
    return request;
}

void FakeHttpClient::Abort(const std::shared_ptr<HttpRequest>& request) noexcept {
    for (auto it = _running.begin(); it != _running.end(); ++it) {
        if (it->Request != request) continue;
        _running.erase(it);
        if (!request->IsDone()) request->Fail("aborted");
        return;
    }
}

void FakeHttpClient::Step() {
    ++_steps;
    std::vector<Running> done;
    for (auto it = _running.begin(); it != _running.end();) {
        if (--it->Left <= 0) {
            done.push_back(std::move(*it));
            it = _running.erase(it);
        } else {
            it->Request->SetProgress(0.5f);
            ++it;
        }
    }
    for (auto& r : done) {
        HttpRequest& request = *r.Request;
        const std::string finalUrl = r.Response.FinalUrl.empty() ? request.Url() : r.Response.FinalUrl;
        if (!r.Response.Error.empty()) {
            request.Fail(r.Response.Error, r.Response.Status, finalUrl);
            continue;
        }
        request.AddReceived(r.Response.Body.size());
        if (request.SavePath().empty()) {
            request.MutableBody().assign(r.Response.Body.begin(), r.Response.Body.end());
            request.Complete(r.Response.Status, finalUrl);
            continue;
        }
        std::string error;
        const std::string temporary = HttpFiles::CreateTemporaryBeside(request.SavePath(), error);
        if (temporary.empty()) {
            request.Fail(error);
            continue;
        }
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(r.Response.Body.data(), static_cast<std::streamsize>(r.Response.Body.size()));
        }
        if (!HttpFiles::ReplaceTarget(temporary, request.SavePath(), error))
            request.Fail(error);
        else
            request.Complete(r.Response.Status, finalUrl);
    }
}

}  // namespace Platform::Services::Testing
