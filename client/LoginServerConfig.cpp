#include <atomic>
#include <string>
#include <string_view>

#include "client/LoginModel.h"

namespace Varnik::LoginModel {

using Tessil::String;

namespace {

std::atomic<std::shared_ptr<LoginServerConfig>>& DefaultSlot() {
    static std::atomic<std::shared_ptr<LoginServerConfig>> slot;
    return slot;
}

// Every occurrence, ordinal, left to right; the scan goes on after the
// inserted text, so a replacement never feeds the same placeholder again.
void ReplaceAll(std::string& text, std::string_view placeholder, const String& replacement) {
    const std::string_view with = replacement.view();
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos; from = at + placeholder.size()) {
        out.append(text, from, at - from);
        out.append(with);
    }
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::shared_ptr<LoginServerConfig> LoginServerConfig::Default() { return DefaultSlot().load(); }

void LoginServerConfig::Default(std::shared_ptr<LoginServerConfig> config) { DefaultSlot().store(std::move(config)); }

std::shared_ptr<OperatorConfig> LoginServerConfig::GetOperatorConfig(const String& opId) const {
    if (opId.IsNullOrEmpty()) return nullptr;
    for (const auto& entry : OperatorConfigs)
        if (entry && !entry->OperatorId.IsNullOrEmpty() && entry->OperatorId == opId) return entry;
    return nullptr;
}

String LoginServerConfig::GetAppUrl(const String& opId) const {
    const String& id = opId.IsNullOrEmpty() ? DefaultOperator : opId;
    if (id.IsNullOrEmpty()) return String("");
    const auto entry = GetOperatorConfig(id);
    if (entry && !entry->OverrideAppUrl.IsNullOrEmpty()) return entry->OverrideAppUrl;
    const String& version =
        entry && !entry->OverrideClientVersion.IsNullOrEmpty() ? entry->OverrideClientVersion : ClientVersion;
    const String& operatorText = entry ? entry->OperatorName : id;
    std::string url = AppUrlPattern.str();  // a null pattern gives empty text
    ReplaceAll(url, "{BaseUrl}", BaseUrl);
    ReplaceAll(url, "{ClientVersion}", version);
    ReplaceAll(url, "{ResourceVersionSuffix}", ResourceVersionSuffix);
    ReplaceAll(url, "{Operator}", operatorText);
    return String(std::move(url));
}

String LoginServerConfig::GetResourceUrl() const {
    std::string url = ResourceUrlPattern.str();
    ReplaceAll(url, "{BaseUrl}", BaseUrl);
    ReplaceAll(url, "{ClientVersion}", ClientVersion);
    ReplaceAll(url, "{ResourceVersionSuffix}", ResourceVersionSuffix);
    return String(std::move(url));
}

String LoginServerConfig::GetResourceVersion() const {
    return String(ClientVersion.str() + "." + ResourceVersionSuffix.str());
}

}  // namespace Varnik::LoginModel
